#include "Quendrix/Scripts/Variables/Setters/Vector3VariableSetterFromTransform.h"

namespace Quendrix::Variables {

void Vector3VariableSetterFromTransform::Refresh() {
  if (!_source || !_target) return;
  switch (_mode) {
    case MODE::POS:
      _target->SetValue(_local ? _source->LocalPosition() : _source->Position());
      break;
    case MODE::SCALE:
      _target->SetValue(_local ? _source->LocalScale() : _source->LossyScale());
      break;
    case MODE::ROTATION:
      _target->SetValue(_local ? _source->LocalEulerAngles() : _source->EulerAngles());
      break;
  }
}

}  // namespace Quendrix::Variables
