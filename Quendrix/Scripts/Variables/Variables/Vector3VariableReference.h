#pragma once
#include "Quendrix/Scripts/Variables/Variables/Vector3Variable.h"
#include "platform/core/CallbackList.h"
#include "platform/scene/DataAsset.h"

namespace Quendrix::Variables {

// A swappable vector variable. It notifies only when the target is swapped;
// writes to the target's value do not reach its subscribers.
class Vector3VariableReference : public platform::scene::DataAsset {
 public:
  Vector3VariableReference() = default;
  explicit Vector3VariableReference(Vector3Variable* authored) : _variable(authored) {}

  Vector3Variable* Variable() const { return _variable; }
  void SetVariable(Vector3Variable* variable) {
    _variable = variable;
    OnChanged.Invoke();
  }
  // The target's value; zero without a target.
  platform::core::Vec3 Value() const { return _variable ? _variable->Value() : platform::core::Vec3(0); }

  platform::core::CallbackList<void()> OnChanged;

 private:
  Vector3Variable* _variable = nullptr;
};

}  // namespace Quendrix::Variables
