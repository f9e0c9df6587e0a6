#pragma once
#include "Quendrix/Scripts/Variables/Variables/FloatVariable.h"
#include "Quendrix/Scripts/Variables/Variables/RelayingVariableReference.h"

namespace Quendrix::Variables {

// A swappable float variable whose changes reach this reference's subscribers.
class FloatVariableReference : public RelayingVariableReference<FloatVariable> {
 public:
  using RelayingVariableReference::RelayingVariableReference;
};

}  // namespace Quendrix::Variables
