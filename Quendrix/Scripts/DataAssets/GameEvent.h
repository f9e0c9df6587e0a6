#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/DataAsset.h"
#include "platform/scene/Object.h"

namespace Quendrix::Core {
class GameEventListener;
}

namespace Quendrix::DataAssets {

// Something that happens in the game (a zombie left the screen, a wave step
// fired). Whoever holds the asset raises it; the enabled listeners registered
// with it hear the raise, the most recently registered first.
class GameEvent : public platform::scene::DataAsset {
 public:
  GameEvent() {
    eventListeners.reserve(8);
    registrationSerials.reserve(8);
  }
  // Listeners still registered forget the event, so none is left pointing at it.
  ~GameEvent() override;

  // Appends the listener unless it is already registered.
  void RegisterListener(Core::GameEventListener* listener);
  // Removes the listener if it is registered.
  void UnregisterListener(Core::GameEventListener* listener);

  // Calls every listener's Response, from the last registered to the first.
  // Each listener registered when the raise begins is called at most once;
  // one that a response removes before its turn is not called, and one
  // registered during the raise (also again after a removal) waits for the
  // next raise.
  void Raise();
  // The same with ResponseWithData(listener's object, data).
  void Raise(platform::scene::Object data);

  const std::vector<Core::GameEventListener*>& Listeners() const { return eventListeners; }

 private:
  template <typename Call>
  void RaiseWith(Call call);

  std::vector<Core::GameEventListener*> eventListeners;
  // Parallel to eventListeners: when each was registered, rising along the list.
  std::vector<uint64_t> registrationSerials;
  uint64_t nextSerial = 0;
};

}  // namespace Quendrix::DataAssets
