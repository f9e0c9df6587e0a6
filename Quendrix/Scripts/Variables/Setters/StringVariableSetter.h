#pragma once
#include "Quendrix/Scripts/Variables/VariableSetter.h"
#include "Quendrix/Scripts/Variables/Variables/StringVariable.h"

namespace Quendrix::Variables {

// Writes an authored value into a StringVariable.
class StringVariableSetter : public VariableSetter<std::string, StringVariable> {};

}  // namespace Quendrix::Variables
