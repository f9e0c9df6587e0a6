/*
 * Push restarts the shake from zero progress, and OnUpdate places the object relative to its
 * anchor on each update, even after the shake has ended.
 */
#include "Scripts/Hacklands/Nudge.h"

#include <algorithm>
#include <numbers>

#include "Quendrix/Scripts/Core/TheTime.h"
#include "platform/core/PortableMath.h"
#include "platform/scene/Links.h"
#include "platform/scene/Transform.h"

namespace Hacklands {

void Nudge::Push(const platform::core::Vec3& direction, float amplitude, float frequency) {
  _frequency = frequency;
  _amplitude = amplitude;
  _percentage = 0;
  _direction = direction;
}

void Nudge::OnUpdate() {
  // The cap at 1 makes the factor (1 - p) exactly 0 at the end, leaving the object on its anchor.
  const float p = std::min(_percentage + Quendrix::Core::TheTime::DeltaTime() * _speed, 1.0f);
  _percentage = p;
  // With amplitude 1 and frequency 1, p = 0.25 gives 0.75 * sin(pi / 2) = 0.75.
  const float a = _amplitude * (1 - p) * platform::core::Sin(2 * std::numbers::pi_v<float> * _frequency * p);
  _objectToNudge->SetPosition(_anchor->Position() + a * _direction);
}

void Nudge::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_anchor", _anchor);
  links.Required("_objectToNudge", _objectToNudge);
}

}  // namespace Hacklands
