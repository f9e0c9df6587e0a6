#pragma once
// The engine clock: game time (scaled), real time (unscaled), the time scale
// and the raw frame times of the current frame. The frame loop advances it
// once per frame with the real duration of the frame; a headless run passes a
// fixed step, which makes runs repeat exactly.
#include <cstdint>

namespace platform::core {

class Time {
 public:
  // Physics steps at this many seconds of game time.
  static constexpr float kFixedDeltaTime = 1.0f / 60.0f;

  // Starts a new frame that lasted `realSeconds` of real time.
  void BeginFrame(double realSeconds);

  // Raw frame times, negative when the platform reported a negative frame.
  float DeltaTime() const { return deltaTime_; }                  // scaled
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }  // real
  double GameTime() const { return gameTime_; }
  double RealTime() const { return realTime_; }
  float TimeScale() const { return timeScale_; }
  // Negative scales are treated as 0.
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  // 0 or less means "as fast as the platform presents frames".
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  uint64_t FrameCount() const { return frameCount_; }
  // Sets the running times, as a recorded game found them at its start.
  void SetRunningTimes(double gameTime, double realTime) {
    gameTime_ = gameTime;
    realTime_ = realTime;
  }

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double gameTime_ = 0;
  double realTime_ = 0;
  float timeScale_ = 1;
  int targetFrameRate_ = -1;
  uint64_t frameCount_ = 0;
};

}  // namespace platform::core
