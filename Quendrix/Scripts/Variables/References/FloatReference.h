#pragma once
#include "Quendrix/Scripts/Variables/References/Reference.h"
#include "Quendrix/Scripts/Variables/Variables/FloatVariable.h"

namespace Quendrix::Variables {

// A constant or a shared FloatVariable, read-only.
struct FloatReference : Reference<float, FloatVariable> {
  using Reference::Reference;
};

}  // namespace Quendrix::Variables
