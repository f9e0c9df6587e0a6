#pragma once
#include "Quendrix/Scripts/Variables/References/Reference.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"

namespace Quendrix::Variables {

// A constant or a shared IntVariable that can also be written: a constant
// takes the value silently; a variable takes it with its change notification.
struct IntReference : Reference<int32_t, IntVariable> {
  using Reference::Reference;

  void SetValue(int32_t value) {
    if (UseConstant || !Variable) {
      ConstValue = value;
    } else {
      Variable->SetValue(value);
    }
  }
};

}  // namespace Quendrix::Variables
