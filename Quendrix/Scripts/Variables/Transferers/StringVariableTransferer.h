#pragma once
#include "Quendrix/Scripts/Variables/VariableTransferer.h"
#include "Quendrix/Scripts/Variables/Variables/StringVariable.h"

namespace Quendrix::Variables {

// Copies one StringVariable into another.
class StringVariableTransferer : public VariableTransferer<StringVariable, std::string> {};

}  // namespace Quendrix::Variables
