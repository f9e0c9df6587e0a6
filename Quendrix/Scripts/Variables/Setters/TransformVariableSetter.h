#pragma once
#include "Quendrix/Scripts/Variables/VariableSetter.h"
#include "Quendrix/Scripts/Variables/Variables/TransformVariable.h"

namespace Quendrix::Variables {

// Writes an authored value into a TransformVariable.
class TransformVariableSetter : public VariableSetter<platform::scene::Transform*, TransformVariable> {};

}  // namespace Quendrix::Variables
