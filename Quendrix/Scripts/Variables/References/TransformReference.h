#pragma once
#include "Quendrix/Scripts/Variables/References/Reference.h"
#include "Quendrix/Scripts/Variables/Variables/TransformVariable.h"

namespace Quendrix::Variables {

// A constant or a shared TransformVariable, read-only.
struct TransformReference : Reference<platform::scene::Transform*, TransformVariable> {
  using Reference::Reference;
};

}  // namespace Quendrix::Variables
