#include "Scripts/Hacklands/FloatTo.h"

#include <algorithm>

#include "Quendrix/Scripts/Core/TheTime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace Hacklands {

// Enabled when created and again each time a parked floater is reused.
void FloatTo::OnEnable() {
  _startPos = GetTransform().Position();
  _percentage = 0;
}

void FloatTo::OnUpdate() {
  platform::scene::Transform* target = _floatTarget.Value();
  // Without a destination the floater could never arrive; it goes at once.
  if (!target) {
    GetScene().Park(Object());
    return;
  }
  const platform::core::Vec3 t = target->Position();
  const float p = std::clamp(_percentage, 0.0f, 1.0f);
  const platform::core::Vec3 pos = _startPos + (t - _startPos) * p;
  GetTransform().SetPosition(pos);
  _percentage += Quendrix::Core::TheTime::DeltaTime() * _speed;
  if (platform::core::Length(pos - t) <= ARRIVAL_DISTANCE) GetScene().Park(Object());
}

}  // namespace Hacklands
