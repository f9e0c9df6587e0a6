#pragma once
#include "Quendrix/Scripts/Variables/VariableTransferer.h"
#include "Quendrix/Scripts/Variables/Variables/TransformVariable.h"

namespace Quendrix::Variables {

// Copies one TransformVariable into another.
class TransformVariableTransferer : public VariableTransferer<TransformVariable, platform::scene::Transform*> {};

}  // namespace Quendrix::Variables
