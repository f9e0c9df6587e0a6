#include "platform/scene/StateFold.h"

#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace platform::scene {

void StateFold::Bytes(const void* p, size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i) {
    h_ ^= b[i];
    h_ *= 1099511628211ull;
  }
}

void StateFold::Object(const SceneObject& o) {
  Bytes(o.Name().data(), o.Name().size());
  Value(o.ActiveSelf());
  const core::Vec3 p = o.GetTransform().Position();
  const core::Quat q = o.GetTransform().Rotation();
  Value(p.x), Value(p.y), Value(p.z);
  Value(q.x), Value(q.y), Value(q.z), Value(q.w);
  for (const Transform* c : o.GetTransform().Children()) Object(c->Object());
}

void StateFold::Objects(const Scene& scene) {
  std::vector<SceneObject*> roots;
  scene.GetRootObjects(roots);
  // Root order in the scene's list may differ between runs only through
  // destruction order, which is itself deterministic; hash as listed.
  for (const SceneObject* r : roots) Object(*r);
}

}  // namespace platform::scene
