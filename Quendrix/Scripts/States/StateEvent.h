#pragma once

namespace Quendrix::States {

// A request sent to a state machine. Events carry no data and are told apart
// by identity: an owner makes one object per kind of request. An ignorable
// event that no state handles is dropped; a non-ignorable one waits.
class StateEvent {
 public:
  StateEvent() = default;
  explicit StateEvent(bool ignorable) : Ignorable(ignorable) {}

  bool Ignorable = true;
};

}  // namespace Quendrix::States
