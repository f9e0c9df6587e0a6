#pragma once
#include "Quendrix/Scripts/TransformTools/TransformValues.h"
#include "Quendrix/Scripts/Variables/Variables/Variable.h"

namespace Quendrix::Variables {

// A shared pointer to a transform-values record, referenced, not owned; none when created.
class TransformValuesVariable : public Variable<TransformTools::TransformValues*> {
 public:
  using Variable::Variable;
};

}  // namespace Quendrix::Variables
