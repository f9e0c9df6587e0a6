/*
 * Keeps a queue of event pointers and a current state whose handler receives that queue directly.
 * A state returned by the handler first runs on the next Update, so one call makes at most one
 * transition.
 */
#include "Quendrix/Scripts/States/StateMachine.h"

#include <algorithm>

namespace Quendrix::States {

StateMachine::StateMachine(State* initialState) : _currentState(initialState) { _eventQueue.reserve(8); }

void StateMachine::SendEvent(StateEvent* stateEvent) { _eventQueue.push_back(stateEvent); }

StateEvent* StateMachine::GetFirstEvent(bool clearQueue) {
  if (_eventQueue.empty()) return nullptr;
  StateEvent* first = _eventQueue.front();
  _eventQueue.erase(_eventQueue.begin());
  // The front event is already out, so it is returned even if ignorable: from ignorable A,
  // non-ignorable B and ignorable C, this returns A and leaves B.
  if (clearQueue) ClearEvents(true);
  return first;
}

void StateMachine::UnhandledEvent(StateEvent* stateEvent) {
  if (stateEvent && !stateEvent->Ignorable) _eventQueue.push_back(stateEvent);
}

void StateMachine::ClearEvents(bool onlyIgnorable) {
  if (!onlyIgnorable) {
    _eventQueue.clear();
    return;
  }
  std::erase_if(_eventQueue, [](const StateEvent* e) { return !e || e->Ignorable; });
}

void StateMachine::Update() {
  if (!_currentState || !_currentState->OnUpdate) return;
  if (State* next = _currentState->OnUpdate(_eventQueue)) _currentState = next;
}

}  // namespace Quendrix::States
