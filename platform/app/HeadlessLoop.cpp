/*
 * Drives the engine frame by frame, handing it a chosen step while a steady clock separately
 * measures what each frame really cost.
 */
#include "platform/app/HeadlessLoop.h"

#include <chrono>

#include "platform/scene/Engine.h"

namespace platform::app {

HeadlessResult RunHeadless(scene::Engine& engine, const HeadlessSettings& settings,
                           const std::function<void(int64_t)>& beforeFrame) {
  HeadlessResult result;
  using Clock = std::chrono::steady_clock;
  // Quit is checked before each frame, so a frame that requests it still completes and is counted.
  for (int64_t i = 0; i < settings.frames && !engine.QuitRequested(); ++i) {
    if (beforeFrame) beforeFrame(i);
    // Started after beforeFrame, so the cost of feeding input stays out of the figures.
    const auto start = Clock::now();
    engine.RunFrame(settings.frameSecondsOf ? settings.frameSecondsOf(settings.frameSeconds) : settings.frameSeconds);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.cost.Record(seconds);
    if (settings.afterFrame) settings.afterFrame(seconds);
    ++result.frames;
  }
  result.gameSeconds = engine.Time().GameTime();
  result.realSeconds = engine.Time().RealTime();
  return result;
}

}  // namespace platform::app
