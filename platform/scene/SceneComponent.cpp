/*
 * Reaches the transform, scene and engine through the owning object, and passes changes of the
 * enabled flag on to the scene.
 */
#include "platform/scene/SceneComponent.h"

#include "platform/scene/Scene.h"

namespace platform::scene {

// These three need an attached component: object_ is null until SceneObject::Attach sets it.
Transform& SceneComponent::GetTransform() const { return object_->GetTransform(); }
Scene& SceneComponent::GetScene() const { return object_->GetScene(); }
Engine& SceneComponent::GetEngine() const { return object_->GetScene().GetEngine(); }

bool SceneComponent::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->ActiveInHierarchy();
}

void SceneComponent::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_) object_->GetScene().EnableChanged(*this);
}

}  // namespace platform::scene
