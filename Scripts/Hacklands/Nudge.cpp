#include "Scripts/Hacklands/Nudge.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Quendrix/Scripts/Core/TheTime.h"
#include "platform/scene/Transform.h"

namespace Hacklands {

void Nudge::OnUpdate() {
  const float p = std::min(_percentage + Quendrix::Core::TheTime::DeltaTime() * _speed, 1.0f);
  _percentage = p;
  if (!_anchor || !_objectToNudge) return;
  const float a = _amplitude * (1 - p) * std::sin(2 * std::numbers::pi_v<float> * _frequency * p);
  _objectToNudge->SetPosition(_anchor->Position() + a * _direction);
}

}  // namespace Hacklands
