/*
 * Holds time and slicers still and later releases them. Pause and Resume work as a pair through
 * the saved _timeScale, which starts at 0, so Resume needs an earlier Pause.
 */
#include "Scripts/Hacklands/GamePause.h"

#include <limits>

#include "Quendrix/Scripts/Core/TheTime.h"
#include "Scripts/Slice/SlicePointFeeder.h"
#include "Scripts/Slice/SliceScanner.h"
#include "platform/scene/Engine.h"

namespace Hacklands {

using Quendrix::Core::TheTime;

void GamePause::Pause(const platform::scene::Engine& engine, Feeders feeders, Scanners scanners) {
  // Read before the scale is replaced; a second Pause without a Resume between would save the
  // pause's own tiny scale.
  _timeScale = engine.Time().TimeScale();
  TheTime::SetScale(std::numeric_limits<float>::denorm_min());
  PauseSlicer(true, feeders, scanners);
}

void GamePause::Resume(Feeders feeders, Scanners scanners) {
  TheTime::SetScale(_timeScale);
  PauseSlicer(false, feeders, scanners);
}

void GamePause::RestoreNormalTimeScale() { TheTime::SetScale(1); }

void GamePause::PauseSlicer(bool pause, Feeders feeders, Scanners scanners) {
  for (auto* feeder : feeders) feeder->Paused = pause;
  for (auto* scanner : scanners) scanner->Paused = pause;
}

}  // namespace Hacklands
