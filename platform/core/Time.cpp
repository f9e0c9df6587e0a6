#include "platform/core/Time.h"

namespace platform::core {

void Time::BeginFrame(double realSeconds) {
  if (realSeconds < 0) realSeconds = 0;
  unscaledDeltaTime_ = float(realSeconds);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  realTime_ += realSeconds;
  gameTime_ += deltaTime_;
  ++frameCount_;
}

}  // namespace platform::core
