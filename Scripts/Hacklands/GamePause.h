#pragma once
#include <span>

namespace platform::scene {
class Engine;
}
namespace Quendrix::Slicer {
class SlicePointFeeder;
class SliceScanner;
}  // namespace Quendrix::Slicer

namespace Hacklands {

// The game's pause: time held at the smallest positive scale (not 0) and the
// slicers stopped. Resuming gives time back the scale it had, so a slow
// motion running at the pause goes on.
class GamePause {
 public:
  using Feeders = std::span<Quendrix::Slicer::SlicePointFeeder* const>;
  using Scanners = std::span<Quendrix::Slicer::SliceScanner* const>;

  void Pause(const platform::scene::Engine& engine, Feeders feeders, Scanners scanners);
  void Resume(Feeders feeders, Scanners scanners);
  // Time at scale 1, whatever a pause or a slow motion left.
  static void RestoreNormalTimeScale();

 private:
  static void PauseSlicer(bool pause, Feeders feeders, Scanners scanners);

  float _timeScale = 0;
};

}  // namespace Hacklands
