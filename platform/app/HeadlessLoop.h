#pragma once
// Runs the engine without a window: a fake clock advances every frame by a
// fixed step, so a run with the same seed and input repeats exactly. The wall
// time each frame took is recorded for the summary.
#include <cstdint>
#include <functional>

#include "platform/app/FrameStats.h"

namespace platform::scene {
class Engine;
}

namespace platform::app {

struct HeadlessSettings {
  int64_t frames = 600;              // frames to run; stops earlier when the engine quits
  double frameSeconds = 1.0 / 60.0;  // the fake clock's step
  // Optional: the duration of each frame given the step (a replay returns its recorded ones).
  std::function<double(double step)> frameSecondsOf;
  // Optional: told the wall time each frame took, as it ends.
  std::function<void(double seconds)> afterFrame;
};

struct HeadlessResult {
  int64_t frames = 0;
  double gameSeconds = 0;
  double realSeconds = 0;  // simulated real time (frames x step)
  FrameStats cost;
};

// `beforeFrame` (optional) runs before each frame, e.g. to feed scripted input.
HeadlessResult RunHeadless(scene::Engine& engine, const HeadlessSettings& settings,
                           const std::function<void(int64_t frame)>& beforeFrame = {});

}  // namespace platform::app
