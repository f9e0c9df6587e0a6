/*
 * Counts by being polled: after Begin(3) at 10 s, Step shows 3, 2 and 1 at 11, 12 and 13 s and
 * returns true at 14 s, so the 1 also stays for its second.
 */
#include "Scripts/Hacklands/CountDown.h"

#include <string>

#include "Scripts/Hacklands/UIMessages.h"

namespace Hacklands {

void CountDown::Begin(int first, UIMessages* messages, double now) {
  _start = first;
  _messages = messages;
  _timeForNextStep = now + 1;
}

bool CountDown::Step(double now) {
  if (now >= _timeForNextStep) {
    if (_start >= 1) {
      _timeForNextStep = now + 1;
      if (_messages) _messages->ShowMessage(std::to_string(_start));
    }
    --_start;
  }
  return _start < 0;
}

}  // namespace Hacklands
