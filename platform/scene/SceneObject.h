#pragma once
// A named object in a scene with a transform, a layer, an active flag and
// components. The scene owns its objects; an object owns its components and
// its transform. Parents are set through the transform.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/SceneComponent.h"
#include "platform/scene/Transform.h"

namespace platform::scene {

class Scene;
class ObjectTemplate;

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene& GetScene() const { return *scene_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // One of 32 physics layers.
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool IsDestroyed() const { return destroyed_; }

  template <typename T, typename... A>
  T& AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<SceneComponent, T>);
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *component;
    static_cast<SceneComponent&>(ref).ticks_ = kTicksEveryFrame<T>;
    Attach(std::move(component));
    return ref;
  }

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }

  // Components of type T on this object and every descendant, depth first in
  // child order; objects inactive in the hierarchy only when asked for.
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* child : transform_.Children()) child->Object().GetComponentsInChildren(out, includeInactive);
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.Children())
      if (T* t = child->Object().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
      if (T* c = t->Object().template GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<SceneComponent>>& Components() const { return components_; }

  // Called by the transform when the parent changed.
  void OnParentChanged();

 private:
  friend class Scene;
  void Attach(std::unique_ptr<SceneComponent> component);
  void RefreshActiveInHierarchy();

  Scene* scene_;
  std::string name_;
  Transform transform_;
  std::vector<std::unique_ptr<SceneComponent>> components_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool parked_ = false;                           // waiting in its scene's reuse list
  const ObjectTemplate* reusableFrom_ = nullptr;  // the template of an instance made by Scene::Reuse
  int32_t sceneIndex_ = -1;                       // slot in the scene's object list
};

}  // namespace platform::scene
