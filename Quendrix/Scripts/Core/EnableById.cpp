/*
 * Compares the referenced identifier with a fixed one and switches two lists of objects in
 * opposite directions, on enabling or when the reference reports a change.
 */
#include "Quendrix/Scripts/Core/EnableById.h"

#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "platform/scene/SceneObject.h"

namespace Quendrix::Core {

void EnableById::OnEnable() {
  if (_onEnable) UpdateObjects();
}

void EnableById::OnFirstFrame() {
  if (!_currentId) return;
  _subscription = _currentId->ValueChanged.Subscribe<&EnableById::OnIdChanged>(this);
}

void EnableById::OnIdChanged() {
  if (_onChanged) UpdateObjects();
}

void EnableById::UpdateObjects() {
  // A missing reference counts as pointing at nothing, so it matches only when _id is null too.
  const bool match = (_currentId ? _currentId->Variable() : nullptr) == _id;
  for (platform::scene::SceneObject* o : _objectsToEnable)
    if (o) o->SetActive(match);
  for (platform::scene::SceneObject* o : _objectsToDisable)
    if (o) o->SetActive(!match);
}

}  // namespace Quendrix::Core
