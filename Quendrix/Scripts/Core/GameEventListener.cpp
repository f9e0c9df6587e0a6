#include "Quendrix/Scripts/Core/GameEventListener.h"

#include "Quendrix/Scripts/DataAssets/GameEvent.h"

namespace Quendrix::Core {

void GameEventListener::OnEnable() {
  if (Event) Event->RegisterListener(this);
}

void GameEventListener::OnDisable() {
  if (Event) Event->UnregisterListener(this);
}

}  // namespace Quendrix::Core
