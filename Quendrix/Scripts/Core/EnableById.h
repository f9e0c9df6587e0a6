#pragma once
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/scene/SceneComponent.h"

namespace platform::scene {
class SceneObject;
}

namespace Quendrix::DataAssets {
class Identifier;
class IdentifierReference;
}  // namespace Quendrix::DataAssets

namespace Quendrix::Core {

// Turns objects on or off depending on whether a shared identifier reference
// currently points at a given identifier (by identity): _objectsToEnable are
// active exactly on a match, _objectsToDisable exactly without one.
class EnableById : public platform::scene::SceneComponent {
 public:
  DataAssets::IdentifierReference* _currentId = nullptr;
  DataAssets::Identifier* _id = nullptr;
  std::vector<platform::scene::SceneObject*> _objectsToEnable;
  std::vector<platform::scene::SceneObject*> _objectsToDisable;
  bool _onEnable = true;    // update each time the component is enabled
  bool _onChanged = false;  // update on every switch of the reference, from the first frame on

  void OnEnable() override;
  void OnFirstFrame() override;

  void UpdateObjects();

 private:
  void OnIdChanged();

  platform::core::Subscription _subscription;
};

}  // namespace Quendrix::Core
