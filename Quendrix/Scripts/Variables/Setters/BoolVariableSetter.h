#pragma once
#include "Quendrix/Scripts/Variables/VariableSetter.h"
#include "Quendrix/Scripts/Variables/Variables/BoolVariable.h"

namespace Quendrix::Variables {

// Writes an authored value into a BoolVariable.
class BoolVariableSetter : public VariableSetter<bool, BoolVariable> {};

}  // namespace Quendrix::Variables
