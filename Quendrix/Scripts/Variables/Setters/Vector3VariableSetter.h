#pragma once
#include "Quendrix/Scripts/Variables/VariableSetter.h"
#include "Quendrix/Scripts/Variables/Variables/Vector3Variable.h"

namespace Quendrix::Variables {

// Writes an authored value into a Vector3Variable.
class Vector3VariableSetter : public VariableSetter<platform::core::Vec3, Vector3Variable> {};

}  // namespace Quendrix::Variables
