#pragma once
#include "Quendrix/Scripts/Variables/CopyComponent.h"

namespace Quendrix::Variables {

// Writes an authored constant into a variable (which notifies on every write).
template <typename TSource, typename TTarget>
class VariableSetter : public CopyComponent {
 public:
  TSource _source{};
  TTarget* _target = nullptr;

  void Refresh() override {
    if (_target) _target->SetValue(_source);
  }
};

}  // namespace Quendrix::Variables
