#pragma once
// A named builder of an object hierarchy: it creates the objects, adds and
// wires their components and runs the template's authoring steps. Scenes
// instantiate it; the components are created once the whole hierarchy exists.
#include <functional>

#include "platform/scene/DataAsset.h"

namespace platform::scene {

class Scene;
class SceneObject;

class ObjectTemplate : public DataAsset {
 public:
  using Builder = std::function<SceneObject&(Scene&)>;

  ObjectTemplate() = default;
  explicit ObjectTemplate(Builder builder) : build_(std::move(builder)) {}

  void SetBuilder(Builder builder) { build_ = std::move(builder); }
  bool HasBuilder() const { return bool(build_); }
  // Builds the hierarchy in `scene` and returns its root (call through Scene::Instantiate).
  SceneObject& Build(Scene& scene) const { return build_(scene); }

 private:
  Builder build_;
};

}  // namespace platform::scene
