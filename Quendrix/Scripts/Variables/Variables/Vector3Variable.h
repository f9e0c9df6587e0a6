#pragma once
#include "Quendrix/Scripts/Variables/Variables/Variable.h"
#include "platform/core/Math.h"

namespace Quendrix::Variables {

// A shared vector (position, direction, scale or Euler angles).
class Vector3Variable : public Variable<platform::core::Vec3> {
 public:
  using Variable::Variable;
};

}  // namespace Quendrix::Variables
