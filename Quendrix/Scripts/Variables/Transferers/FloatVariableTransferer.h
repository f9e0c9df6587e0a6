#pragma once
#include "Quendrix/Scripts/Variables/VariableTransferer.h"
#include "Quendrix/Scripts/Variables/Variables/FloatVariable.h"

namespace Quendrix::Variables {

// Copies one FloatVariable into another.
class FloatVariableTransferer : public VariableTransferer<FloatVariable, float> {};

}  // namespace Quendrix::Variables
