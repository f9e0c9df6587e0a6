#pragma once
#include <string>

#include "Quendrix/Scripts/Variables/Variables/Variable.h"

namespace Quendrix::Variables {

// A shared text.
class StringVariable : public Variable<std::string> {
 public:
  using Variable::Variable;
};

}  // namespace Quendrix::Variables
