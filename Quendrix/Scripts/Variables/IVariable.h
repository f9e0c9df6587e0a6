#pragma once
#include "platform/core/Delegate.h"
#include "platform/core/Subscription.h"

namespace Quendrix::Variables {

// The contract of a shared variable of value type T: change subscription and
// the value. Every write notifies, whether or not the value changed.
template <typename T>
class IVariable {
 public:
  using ChangedCallback = platform::core::Delegate<void()>;

  virtual ~IVariable() = default;
  // Calls `callback` after every write until the returned handle goes.
  virtual platform::core::Subscription SubscribeOnChanged(ChangedCallback callback) = 0;
  virtual const T& Value() const = 0;
  virtual void SetValue(const T& value) = 0;
};

}  // namespace Quendrix::Variables
