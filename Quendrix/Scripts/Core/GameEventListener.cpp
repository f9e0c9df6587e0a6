#include "Quendrix/Scripts/Core/GameEventListener.h"

#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "platform/scene/Links.h"

namespace Quendrix::Core {

void GameEventListener::OnEnable() { Event->RegisterListener(this); }

void GameEventListener::OnDisable() { Event->UnregisterListener(this); }

void GameEventListener::DeclareLinks(platform::scene::Links& links) const { links.Required("Event", Event); }

}  // namespace Quendrix::Core
