#pragma once
#include "Quendrix/Scripts/Variables/VariableTransferer.h"
#include "Quendrix/Scripts/Variables/Variables/BoolVariable.h"

namespace Quendrix::Variables {

// Copies one BoolVariable into another.
class BoolVariableTransferer : public VariableTransferer<BoolVariable, bool> {};

}  // namespace Quendrix::Variables
