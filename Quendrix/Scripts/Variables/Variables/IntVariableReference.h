#pragma once
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Quendrix/Scripts/Variables/Variables/RelayingVariableReference.h"

namespace Quendrix::Variables {

// A swappable integer variable whose changes reach this reference's subscribers.
class IntVariableReference : public RelayingVariableReference<IntVariable> {
 public:
  using RelayingVariableReference::RelayingVariableReference;
};

}  // namespace Quendrix::Variables
