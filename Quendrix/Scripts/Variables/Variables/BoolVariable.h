#pragma once
#include "Quendrix/Scripts/Variables/Variables/Variable.h"

namespace Quendrix::Variables {

// A shared flag.
class BoolVariable : public Variable<bool> {
 public:
  using Variable::Variable;
};

}  // namespace Quendrix::Variables
