#pragma once
#include "Quendrix/Scripts/Variables/VariableTransferer.h"
#include "Quendrix/Scripts/Variables/Variables/Vector3Variable.h"

namespace Quendrix::Variables {

// Copies one Vector3Variable into another.
class Vector3VariableTransferer : public VariableTransferer<Vector3Variable, platform::core::Vec3> {};

}  // namespace Quendrix::Variables
