#include "platform/app/StateHash.h"

#include <cstring>
#include <vector>

#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace platform::app {

namespace {
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  }
  template <typename T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
};

void HashObject(Fnv& f, const scene::SceneObject& o) {
  f.Bytes(o.Name().data(), o.Name().size());
  f.Value(o.ActiveSelf());
  const core::Vec3 p = o.GetTransform().Position();
  const core::Quat q = o.GetTransform().Rotation();
  f.Value(p.x), f.Value(p.y), f.Value(p.z);
  f.Value(q.x), f.Value(q.y), f.Value(q.z), f.Value(q.w);
  for (const scene::Transform* c : o.GetTransform().Children()) HashObject(f, c->Object());
}
}  // namespace

uint64_t StateHash(scene::Engine& engine) {
  Fnv f;
  f.Value(engine.Time().FrameCount());
  f.Value(core::Random::Shared().StateHash());
  std::vector<scene::SceneObject*> roots;
  engine.Scenes().ForEachScene([&](scene::Scene& s) {
    f.Value(s.BuildIndex());
    roots.clear();
    s.GetRootObjects(roots);
    // Root order in the scene's list may differ between runs only through
    // destruction order, which is itself deterministic; hash as listed.
    for (const scene::SceneObject* r : roots) HashObject(f, *r);
  });
  return f.h;
}

}  // namespace platform::app
