#pragma once
#include "Quendrix/Scripts/Variables/CopyComponent.h"
#include "platform/scene/Links.h"

namespace Quendrix::Variables {

// Copies one variable's value into another (which notifies on every write).
template <typename T, typename TType>
class VariableTransferer : public CopyComponent {
 public:
  T* _source = nullptr;
  T* _target = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override {
    links.Required("_source", _source);
    links.Required("_target", _target);
  }

  void Refresh() override { _target->SetValue(_source->Value()); }
};

}  // namespace Quendrix::Variables
