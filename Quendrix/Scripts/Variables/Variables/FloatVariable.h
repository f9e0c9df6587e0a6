#pragma once
#include "Quendrix/Scripts/Variables/Variables/Variable.h"

namespace Quendrix::Variables {

// A shared 32-bit float.
class FloatVariable : public Variable<float> {
 public:
  using Variable::Variable;
};

}  // namespace Quendrix::Variables
