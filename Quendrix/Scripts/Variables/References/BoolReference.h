#pragma once
#include "Quendrix/Scripts/Variables/References/Reference.h"
#include "Quendrix/Scripts/Variables/Variables/BoolVariable.h"

namespace Quendrix::Variables {

// A constant or a shared BoolVariable, read-only.
struct BoolReference : Reference<bool, BoolVariable> {
  using Reference::Reference;
};

}  // namespace Quendrix::Variables
