#pragma once
#include "Quendrix/Scripts/Variables/VariableSetter.h"
#include "Quendrix/Scripts/Variables/Variables/FloatVariable.h"

namespace Quendrix::Variables {

// Writes an authored value into a FloatVariable.
class FloatVariableSetter : public VariableSetter<float, FloatVariable> {};

}  // namespace Quendrix::Variables
