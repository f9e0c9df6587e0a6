#include "Quendrix/Scripts/DataAssets/GameEvent.h"

#include <algorithm>

#include "Quendrix/Scripts/Core/GameEventListener.h"

namespace Quendrix::DataAssets {

GameEvent::~GameEvent() {
  for (Core::GameEventListener* listener : eventListeners)
    if (listener->Event == this) listener->Event = nullptr;
}

void GameEvent::RegisterListener(Core::GameEventListener* listener) {
  if (std::find(eventListeners.begin(), eventListeners.end(), listener) != eventListeners.end()) return;
  eventListeners.push_back(listener);
  registrationSerials.push_back(nextSerial++);
}

void GameEvent::UnregisterListener(Core::GameEventListener* listener) {
  const auto it = std::find(eventListeners.begin(), eventListeners.end(), listener);
  if (it == eventListeners.end()) return;
  registrationSerials.erase(registrationSerials.begin() + (it - eventListeners.begin()));
  eventListeners.erase(it);
}

template <typename Call>
void GameEvent::RaiseWith(Call call) {
  // The list is ordered by serial and removals only move entries down, so the
  // next listener to call (the latest registered before the one just called)
  // sits at or below the position of the one just called. Everything the walk
  // needs is local, so a response may raise this event again.
  uint64_t below = nextSerial;
  size_t position = eventListeners.size();
  for (;;) {
    position = std::min(position, eventListeners.size());
    while (position > 0 && registrationSerials[position - 1] >= below) --position;
    if (position == 0) return;
    --position;
    below = registrationSerials[position];
    call(*eventListeners[position]);
  }
}

void GameEvent::Raise() {
  RaiseWith([](Core::GameEventListener& listener) { listener.OnEventRaised(); });
}

void GameEvent::Raise(platform::scene::Object data) {
  RaiseWith([data](Core::GameEventListener& listener) { listener.OnEventRaised(data); });
}

}  // namespace Quendrix::DataAssets
