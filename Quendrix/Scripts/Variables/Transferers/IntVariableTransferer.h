#pragma once
#include "Quendrix/Scripts/Variables/VariableTransferer.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"

namespace Quendrix::Variables {

// Copies one IntVariable into another.
class IntVariableTransferer : public VariableTransferer<IntVariable, int32_t> {};

}  // namespace Quendrix::Variables
