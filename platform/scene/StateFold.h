#pragma once
// The fold of the state hashes (FNV-1a, 64 bits): values bit for bit, and a
// scene's objects (name, active flag, world position and rotation, through
// each hierarchy in the scene's order). Two runs that play alike fold alike.
#include <cstddef>
#include <cstdint>

namespace platform::scene {

class Scene;
class SceneObject;

class StateFold {
 public:
  void Bytes(const void* p, size_t n);
  template <typename T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
  void Object(const SceneObject& o);
  void Objects(const Scene& scene);
  uint64_t Hash() const { return h_; }

 private:
  uint64_t h_ = 1469598103934665603ull;
};

}  // namespace platform::scene
