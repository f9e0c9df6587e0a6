#pragma once
// The three-step count-down before play: shows the numbers from the first one
// down to 1, one per second of game time, and reports when it has finished.
// A plain object that the game controller makes anew for every game.

namespace Hacklands {

class UIMessages;

class CountDown {
 public:
  // `now` is the game time in seconds.
  void Begin(int first, UIMessages* messages, double now);
  // One step; true once the count-down has finished.
  bool Step(double now);

 private:
  int _start = 0;
  double _timeForNextStep = 0;
  UIMessages* _messages = nullptr;
};

}  // namespace Hacklands
