#pragma once
#include "Quendrix/Scripts/Variables/CopyComponent.h"
#include "platform/scene/Links.h"

namespace Quendrix::Variables {

// Writes an authored constant into a variable (which notifies on every write).
template <typename TSource, typename TTarget>
class VariableSetter : public CopyComponent {
 public:
  TSource _source{};
  TTarget* _target = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override { links.Required("_target", _target); }

  void Refresh() override { _target->SetValue(_source); }
};

}  // namespace Quendrix::Variables
