#pragma once
#include <cstdint>

#include "Quendrix/Scripts/Variables/Variables/Variable.h"

namespace Quendrix::Variables {

// A shared 32-bit integer.
class IntVariable : public Variable<int32_t> {
 public:
  using Variable::Variable;
};

}  // namespace Quendrix::Variables
