#pragma once
#include "Quendrix/Scripts/Variables/IVariable.h"
#include "platform/core/CallbackList.h"
#include "platform/scene/DataAsset.h"

namespace Quendrix::Variables {

// A shared value asset: a write stores the value and then calls every
// OnChanged subscriber, in subscription order, before it returns.
template <typename T>
class Variable : public platform::scene::DataAsset, public IVariable<T> {
 public:
  using ValueType = T;
  using typename IVariable<T>::ChangedCallback;

  Variable() = default;
  explicit Variable(T initial) : _value(std::move(initial)) {}

  platform::core::Subscription SubscribeOnChanged(ChangedCallback callback) override {
    return OnChanged.Subscribe(callback);
  }
  const T& Value() const override { return _value; }
  void SetValue(const T& value) override {
    _value = value;
    OnChanged.Invoke();
  }

  platform::core::CallbackList<void()> OnChanged;

 private:
  T _value{};
};

}  // namespace Quendrix::Variables
