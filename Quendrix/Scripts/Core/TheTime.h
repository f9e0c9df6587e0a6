#pragma once
#include <cstdint>

#include "platform/core/CallbackList.h"
#include "platform/scene/SceneComponent.h"

namespace platform::core {
class Time;
}

namespace Quendrix::Core {

// The game's frame clock. After every frame's updates it publishes the
// frame's scaled and real durations, clamped so that a long frame (loading,
// a hitch, coming back from the background) advances the game by one default
// step. The published values and the time-scale setter are class-wide, so
// every component reads them without a reference to the clock.
class TheTime : public platform::scene::SceneComponent {
 public:
  static constexpr float DEFAULT_DELTA_TIME = 0.0333f;  // seconds, used in place of a rejected frame
  static constexpr float MAX_DELTA_TIME = 0.0667f;      // the longest real frame accepted

  // Frames per second asked of the application on the first frame; 0 or less leaves the platform's.
  int32_t TargetFrameRate = 60;

  static float DeltaTime() { return _deltaTime; }                  // game time, seconds
  static float UnscaledDeltaTime() { return _unscaledDeltaTime; }  // real time, seconds
  // The real duration of the frame in progress, clamped as the clock will
  // publish it after the updates. For the few updates that must count this
  // frame's time, not the previous frame's.
  static float UnscaledDeltaTimeOf(const platform::core::Time& clock);
  // Sets the engine's time scale, then calls every OnTimeScale subscriber
  // (on every write). The scale goes to the engine of the live clock
  // component; with none alive it is kept and applied to the engine of the
  // next clock component created, so a restore written in between is not lost.
  static void SetScale(float scale);
  static inline platform::core::CallbackList<void()> OnTimeScale;

  // Sets the published durations, as a recorded game found them before its
  // first frame, so that its replay reads the same ones there.
  static void RestorePublished(float deltaTime, float unscaledDeltaTime) {
    _deltaTime = deltaTime;
    _unscaledDeltaTime = unscaledDeltaTime;
  }

  // Back to the values at program start, with no engine bound and no
  // subscribers (for tests).
  static void ResetForTests();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnAfterUpdate() override;
  void OnDestroy() override;

 private:
  static inline float _deltaTime = DEFAULT_DELTA_TIME;
  static inline float _unscaledDeltaTime = DEFAULT_DELTA_TIME;
  static inline float _scale = 1;
  static inline platform::core::Time* _clock = nullptr;
  static inline int _clockUsers = 0;
};

}  // namespace Quendrix::Core
