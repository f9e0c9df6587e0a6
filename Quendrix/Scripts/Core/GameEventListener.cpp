/*
 * Registers with the event on enabling and leaves it on disabling, so raises reach the callbacks
 * only in between.
 */
#include "Quendrix/Scripts/Core/GameEventListener.h"

#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "platform/scene/Links.h"

namespace Quendrix::Core {

void GameEventListener::OnEnable() {
  if (Event) Event->RegisterListener(this);
}

void GameEventListener::OnDisable() {
  // Event is null here if the event went first, as its destructor clears the pointer in registered
  // listeners.
  if (Event) Event->UnregisterListener(this);
}

void GameEventListener::DeclareLinks(platform::scene::Links& links) const { links.Required("Event", Event); }

}  // namespace Quendrix::Core
