#pragma once
#include <vector>

#include "Quendrix/Scripts/States/StateEvent.h"
#include "platform/core/Delegate.h"

namespace Quendrix::States {

class State;
using EventQueue = std::vector<StateEvent*>;

// A state: one update handler that looks at the event queue and returns the
// next state, or none to stay.
class State {
 public:
  using Handler = platform::core::Delegate<State*(EventQueue&)>;

  State() = default;
  explicit State(Handler onUpdate) : OnUpdate(onUpdate) {}

  Handler OnUpdate;
};

}  // namespace Quendrix::States
