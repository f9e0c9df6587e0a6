#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneComponent.h"

namespace platform::render {
class Sprite;
}
namespace Quendrix::Pooling {
class Pool;
}
namespace Quendrix::DataAssets {
class PrefsToggle;
}

namespace Hacklands {

// Turns the positions of zombie cuts into blood splats, one per frame, taking
// the pictures in a cycle from the red or the green set as the blood colour
// setting says. With the blood-shown setting off the queue is still worked
// off, one position a frame, but no splat is placed.
class SplatManager : public platform::scene::SceneComponent {
 public:
  // Positions queued in one burst beyond this many make the queue grow.
  static constexpr size_t kQueueReserve = 64;

  Quendrix::Pooling::Pool* _splats = nullptr;
  std::vector<const platform::render::Sprite*> _sprites;
  std::vector<const platform::render::Sprite*> _greenSprites;  // at least as many as _sprites
  int _total = 0;
  int _index = 0;
  // Authored, may be absent (blood shown).
  Quendrix::DataAssets::PrefsToggle* _bloodShown = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  SplatManager() { _splatRequests.reserve(kQueueReserve); }

  // Response of the slice event's listener: queues the data when it is a position.
  void AddSplat(platform::scene::Object obj, platform::scene::Object data);
  void AddSplat(const platform::core::Vec3& pos) { _splatRequests.push_back(pos); }

  size_t Pending() const { return _splatRequests.size(); }

  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  void Place(const platform::core::Vec3& p);

  std::vector<platform::core::Vec3> _splatRequests;
};

}  // namespace Hacklands
