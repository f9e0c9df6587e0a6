#include "platform/core/Time.h"

namespace platform::core {

void Time::BeginFrame(double realSeconds) {
  // The raw frame times keep a negative duration (a clock that stepped back)
  // so that their readers can reject it; the running times never go back.
  unscaledDeltaTime_ = float(realSeconds);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  if (realSeconds > 0) {
    realTime_ += realSeconds;
    gameTime_ += deltaTime_;
  }
  ++frameCount_;
}

}  // namespace platform::core
