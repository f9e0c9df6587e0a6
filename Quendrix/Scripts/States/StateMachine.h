#pragma once
#include "Quendrix/Scripts/States/State.h"
#include "Quendrix/Scripts/States/StateEvent.h"

namespace Quendrix::States {

// An event-driven state machine: the owner sends events at any time and calls
// Update() once per frame, which runs the current state's handler; the
// handler consumes events (first in, first out) and returns the next state.
// There are no enter or exit callbacks.
class StateMachine {
 public:
  explicit StateMachine(State* initialState);

  State* CurrentState() const { return _currentState; }
  const EventQueue& Events() const { return _eventQueue; }

  // Appends the event at the back of the queue; duplicates are kept.
  void SendEvent(StateEvent* stateEvent);
  // Removes and returns the front event, or none when the queue is empty;
  // with `clearQueue`, then drops every ignorable event still queued.
  StateEvent* GetFirstEvent(bool clearQueue);
  // For an event a handler took but does not handle: none and ignorable
  // events are dropped, others go to the back of the queue to be offered again.
  void UnhandledEvent(StateEvent* stateEvent);
  // With `onlyIgnorable`, removes the ignorable events and keeps the others in order; otherwise empties the queue.
  void ClearEvents(bool onlyIgnorable);
  // Runs the current state's handler; a state it returns becomes current.
  void Update();

 private:
  EventQueue _eventQueue;
  State* _currentState;
};

}  // namespace Quendrix::States
