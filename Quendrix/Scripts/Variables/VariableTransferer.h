#pragma once
#include "Quendrix/Scripts/Variables/CopyComponent.h"

namespace Quendrix::Variables {

// Copies one variable's value into another (which notifies on every write).
template <typename T, typename TType>
class VariableTransferer : public CopyComponent {
 public:
  T* _source = nullptr;
  T* _target = nullptr;

  void Refresh() override {
    if (_source && _target) _target->SetValue(_source->Value());
  }
};

}  // namespace Quendrix::Variables
