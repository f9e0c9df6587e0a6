/*
 * Reads the position, scale or Euler angles of a transform, in local or world space, and passes
 * them to the target's SetValue.
 */
#include "Quendrix/Scripts/Variables/Setters/Vector3VariableSetterFromTransform.h"

#include "platform/scene/Links.h"

namespace Quendrix::Variables {

void Vector3VariableSetterFromTransform::Refresh() {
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

void Vector3VariableSetterFromTransform::DeclareLinks(platform::scene::Links& links) const {
  // Refresh uses both pointers directly, so neither link may be left unset.
  links.Required("_source", _source);
  links.Required("_target", _target);
}

}  // namespace Quendrix::Variables
