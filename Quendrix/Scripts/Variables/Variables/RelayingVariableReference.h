#pragma once
#include "platform/core/CallbackList.h"
#include "platform/scene/DataAsset.h"

namespace Quendrix::Variables {

// A swappable pointer to a variable of type TVariable. Writing the target
// moves the relay from the old target to the new one and notifies; from then
// on every write to the target's value reaches this reference's subscribers
// too. A target that was only authored (never written at run time) is read
// but not relayed.
template <typename TVariable>
class RelayingVariableReference : public platform::scene::DataAsset {
 public:
  using ValueType = typename TVariable::ValueType;

  RelayingVariableReference() = default;
  explicit RelayingVariableReference(TVariable* authored) : _variable(authored) {}

  TVariable* Variable() const { return _variable; }
  void SetVariable(TVariable* variable) {
    _relay.Reset();
    _variable = variable;
    if (_variable) _relay = _variable->OnChanged.Subscribe(Relay());
    OnChanged.Invoke();
  }
  // The target's value; the value type's default without a target.
  ValueType Value() const { return _variable ? _variable->Value() : ValueType{}; }

  platform::core::CallbackList<void()> OnChanged;

 private:
  platform::core::Delegate<void()> Relay() {
    return platform::core::Delegate<void()>::Bind<&RelayingVariableReference::OnValueChanged>(this);
  }
  void OnValueChanged() { OnChanged.Invoke(); }

  TVariable* _variable = nullptr;
  platform::core::Subscription _relay;
};

}  // namespace Quendrix::Variables
