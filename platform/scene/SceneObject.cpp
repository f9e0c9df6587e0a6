/*
 * Holds an object's components and its cached active state, and reports changes to the scene. A
 * new own flag or a new parent leads to RefreshActiveInHierarchy, which recomputes the state and,
 * if it flipped, notifies the components before it goes on to the children.
 */
#include "platform/scene/SceneObject.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace platform::scene {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::Attach(std::unique_ptr<SceneComponent> component) {
  component->object_ = this;
  SceneComponent& c = *component;
  // The object owns the component before the scene hears of it, so whatever Register runs can
  // already find it here.
  components_.push_back(std::move(component));
  scene_->Register(c);
}

void SceneObject::SetLayer(int layer) {
  // Clamped to 0..31: 40 becomes 31 and -1 becomes 0.
  layer = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
  if (layer == layer_) return;
  layer_ = layer;
  scene_->GetEngine().NoteLayerChange();
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void SceneObject::OnParentChanged() {
  Transform* parent = transform_.Parent();
  if (parent && &parent->Object().GetScene() != scene_) {
    // Joining a hierarchy in another scene moves the subtree there.
    Scene& target = parent->Object().GetScene();
    scene_->MoveSubtreeTo(*this, target);
  }
  scene_->GetEngine().NoteHierarchyChange();
  RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.Parent();
  const bool now = activeSelf_ && (!parent || parent->Object().activeInHierarchy_);
  // Children depend on this object only through the cached state, so an unchanged value ends the
  // walk here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (!destroyed_) {
    // Index loop: a callback may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
      SceneComponent& c = *components_[i];
      if (now) {
        scene_->Activate(c);
      } else {
        scene_->Deactivate(c);
      }
    }
  }
  for (size_t i = 0; i < transform_.Children().size(); ++i) transform_.Children()[i]->Object().RefreshActiveInHierarchy();
}

}  // namespace platform::scene
