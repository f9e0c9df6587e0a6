#pragma once
// Base of per-object behaviours. The engine calls, at fixed moments:
//   OnCreate       once, when the component first exists on an active object
//   OnEnable       each time it becomes enabled and active in the hierarchy
//   OnFirstFrame   once, before its first OnUpdate
//   OnUpdate       every frame while enabled and active
//   OnAfterUpdate  every frame, after every component's OnUpdate
//   OnDisable      each time it stops being enabled and active
//   OnDestroy      once, when it is destroyed (at the end of the frame)
// and the physics callbacks of its object's colliders and triggers.
// DeclareLinks lists the component's wired pointers, required or optional,
// for the check that runs when a scene is built (see Links.h).
#include <cstdint>
#include <type_traits>

namespace platform::physics {
struct Contact;
class Collider;
}  // namespace platform::physics

namespace platform::scene {

class SceneObject;
class Transform;
class Scene;
class Engine;
class Links;

class SceneComponent {
 public:
  SceneComponent() = default;
  SceneComponent(const SceneComponent&) = delete;
  SceneComponent& operator=(const SceneComponent&) = delete;
  virtual ~SceneComponent() = default;

  SceneObject& Object() const { return *object_; }
  Transform& GetTransform() const;
  Scene& GetScene() const;
  Engine& GetEngine() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not destroyed.
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }

  virtual void OnCreate() {}
  // Once, when the build that made it ends with its object inactive, so not
  // yet created: for what should be ready before its first activation in play.
  virtual void OnBuiltInactive() {}
  virtual void OnEnable() {}
  virtual void OnFirstFrame() {}
  virtual void OnUpdate() {}
  virtual void OnAfterUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnContactEnter(const physics::Contact&) {}
  virtual void OnTriggerEnter(physics::Collider&) {}
  virtual void OnTriggerExit(physics::Collider&) {}
  virtual void DeclareLinks(Links&) const {}

 private:
  friend class SceneObject;
  friend class Scene;

  SceneObject* object_ = nullptr;
  int32_t sceneIndex_ = -1;  // slot in the scene's update list
  bool enabled_ = true;
  bool created_ = false;  // OnCreate has run
  bool live_ = false;     // OnEnable has run without a matching OnDisable
  bool started_ = false;  // OnFirstFrame has run
  bool startQueued_ = false;
  bool createQueued_ = false;
  bool destroyed_ = false;
  bool ticks_ = true;  // overrides OnUpdate or OnAfterUpdate, so it goes on the scene's update list
};

// Whether a component type has per-frame work: the scene leaves the others
// off its update list, so bodies, colliders and renderers cost no call a frame.
template <typename T>
constexpr bool kTicksEveryFrame = !std::is_same_v<decltype(&T::OnUpdate), void (SceneComponent::*)()> ||
                                  !std::is_same_v<decltype(&T::OnAfterUpdate), void (SceneComponent::*)()>;

}  // namespace platform::scene
