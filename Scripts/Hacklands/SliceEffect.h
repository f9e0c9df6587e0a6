#pragma once
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/scene/SceneComponent.h"

namespace platform::render {
class Renderer;
}
namespace Quendrix::DataAssets {
class AudioEvent;
class PrefsToggle;
}  // namespace Quendrix::DataAssets
namespace Quendrix::Slicer {
class SliceSegmentVariable;
}

namespace Hacklands {

class Nudge;

// The blade's flash: on every slice it jumps to the end of the newest
// segment, turned along the stroke, shows for _timeVisible seconds of real
// time (also in slow motion), shakes a little against the stroke, and plays
// the slice sound and one gore sound drawn at random. With the flashes
// setting off only the sounds play: no flash, no shake.
class SliceEffect : public platform::scene::SceneComponent {
 public:
  enum class STATE { LIMBO, IDLE, VISIBLE };

  float _timeVisible = 0.2f;  // seconds of real time
  Quendrix::Slicer::SliceSegmentVariable* _sliceSegment = nullptr;
  platform::render::Renderer* _renderer = nullptr;
  Nudge* _nudge = nullptr;
  Quendrix::DataAssets::AudioEvent* _sliceSound = nullptr;
  std::vector<Quendrix::DataAssets::AudioEvent*> _goreSounds;
  // Authored, may be absent (flashes shown).
  Quendrix::DataAssets::PrefsToggle* _flashes = nullptr;
  double _timeToHide = 0;  // seconds of real time
  STATE _state = STATE::LIMBO;
  bool _set = false;

  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  void SegmentChanged() { _set = true; }
  void Relocate();
  void SetVisible(bool visible);

  platform::core::Subscription _subscription;
};

}  // namespace Hacklands
