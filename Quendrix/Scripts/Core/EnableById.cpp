#include "Quendrix/Scripts/Core/EnableById.h"

#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "platform/scene/Links.h"
#include "platform/scene/SceneObject.h"

namespace Quendrix::Core {

void EnableById::OnEnable() {
  if (_onEnable) UpdateObjects();
}

void EnableById::OnFirstFrame() { _subscription = _currentId->ValueChanged.Subscribe<&EnableById::OnIdChanged>(this); }

void EnableById::OnIdChanged() {
  if (_onChanged) UpdateObjects();
}

void EnableById::UpdateObjects() {
  // Also run when enabled, which is before the links are set on a component added outside a build.
  const bool match = (_currentId ? _currentId->Variable() : nullptr) == _id;

  for (platform::scene::SceneObject* o : _objectsToEnable)
    if (o) o->SetActive(match);
  for (platform::scene::SceneObject* o : _objectsToDisable)
    if (o) o->SetActive(!match);
}

void EnableById::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_currentId", _currentId);
  links.Required("_id", _id);
}

}  // namespace Quendrix::Core
