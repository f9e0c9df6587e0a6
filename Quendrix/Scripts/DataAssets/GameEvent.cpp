#include "Quendrix/Scripts/DataAssets/GameEvent.h"

#include <algorithm>

#include "Quendrix/Scripts/Core/GameEventListener.h"

namespace Quendrix::DataAssets {

GameEvent::~GameEvent() {
  for (Core::GameEventListener* listener : eventListeners)
    if (listener->Event == this) listener->Event = nullptr;
}

void GameEvent::RegisterListener(Core::GameEventListener* listener) {
  if (std::find(eventListeners.begin(), eventListeners.end(), listener) == eventListeners.end())
    eventListeners.push_back(listener);
}

void GameEvent::UnregisterListener(Core::GameEventListener* listener) {
  const auto it = std::find(eventListeners.begin(), eventListeners.end(), listener);
  if (it != eventListeners.end()) eventListeners.erase(it);
}

void GameEvent::Raise() {
  for (size_t i = eventListeners.size(); i-- > 0;)
    if (i < eventListeners.size()) eventListeners[i]->OnEventRaised();
}

void GameEvent::Raise(platform::scene::Object data) {
  for (size_t i = eventListeners.size(); i-- > 0;)
    if (i < eventListeners.size()) eventListeners[i]->OnEventRaised(data);
}

}  // namespace Quendrix::DataAssets
