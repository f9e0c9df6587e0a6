#pragma once
#include "Quendrix/Scripts/Variables/References/Reference.h"
#include "Quendrix/Scripts/Variables/Variables/Vector3Variable.h"

namespace Quendrix::Variables {

// A constant or a shared Vector3Variable, read-only.
struct Vector3Reference : Reference<platform::core::Vec3, Vector3Variable> {
  using Reference::Reference;
};

}  // namespace Quendrix::Variables
