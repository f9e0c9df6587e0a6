#pragma once
#include "Quendrix/Scripts/Variables/VariableSetter.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"

namespace Quendrix::Variables {

// Writes an authored value into a IntVariable.
class IntVariableSetter : public VariableSetter<int32_t, IntVariable> {};

}  // namespace Quendrix::Variables
