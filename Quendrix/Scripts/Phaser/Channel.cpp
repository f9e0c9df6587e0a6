/*
 * Evaluates one sine channel from its running angle and a shift that Restart converts and caches;
 * a changed Shift has no effect until then.
 */
#include "Quendrix/Scripts/Phaser/Channel.h"

#include "platform/core/PortableMath.h"

namespace Quendrix::Phaser {

namespace {
constexpr float kDegToRad = 0.017453292f;
}

void Channel::Restart() {
  _angle = 0;
  _shift = Shift * kDegToRad;
}

float Channel::GetPhase() const { return Offset + Amplitude * platform::core::Sin(_angle + _shift); }

}  // namespace Quendrix::Phaser
