#pragma once
#include <vector>

#include "Scripts/Hacklands/LaunchEvent.h"
#include "platform/scene/SceneComponent.h"

namespace platform::scene {
class Transform;
}
namespace Quendrix::DataAssets {
class AudioEvent;
}
namespace Quendrix::Pooling {
class Pool;
}

namespace Hacklands {

// Throws pooled launch objects up from below the screen: queued requests are
// served one per frame, each with a random push and a random sideways offset
// of the start point. A request that finds no free object is dropped.
class Launcher : public platform::scene::SceneComponent {
 public:
  static constexpr size_t kQueueReserve = 32;

  Quendrix::Pooling::Pool* _pool = nullptr;
  platform::scene::Transform* _launchPos = nullptr;
  float _minPushX = -1, _maxPushX = 1;
  float _minPushY = 0, _maxPushY = 1;
  float _minOffsetX = 0, _maxOffsetX = 0;
  Quendrix::DataAssets::AudioEvent* _launchSound = nullptr;  // optional

  void DeclareLinks(platform::scene::Links& links) const override;

  Launcher() { _launchEvents.reserve(kQueueReserve); }

  // Response of a spawner event's listener.
  void Launch() { _launchEvents.push_back(LaunchEvent{}); }
  // Response with data of a bonus launch event's listener.
  void Launch(platform::scene::Object obj, platform::scene::Object data) {
    _launchEvents.push_back(LaunchEvent{obj, data});
  }

  void OnUpdate() override;

  size_t Pending() const { return _launchEvents.size(); }

 private:
  std::vector<LaunchEvent> _launchEvents;
};

}  // namespace Hacklands
