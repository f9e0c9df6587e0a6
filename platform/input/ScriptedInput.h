#pragma once
// Plays scripted strokes, taps and key presses into the Input, for tests and
// the headless autoplay bot. Add it to the engine before the Input, so that
// what it feeds at the start of a frame is latched in the same frame; or call
// FeedFrame(input) yourself before each frame. Actions are queued with a
// delay in frames from now; several may run at once (several fingers, a key
// during a stroke). Queuing may allocate; playing never does.
#include <vector>

#include "platform/input/Input.h"

namespace platform::input {

class ScriptedInput : public scene::EngineSystem {
 public:
  ScriptedInput() { actions_.reserve(32); }

  // A stroke from `from` to `to`: pressed at `from` on its first frame, moved in
  // equal steps over `frames` frames, lifted at `to` on the last one. With 0
  // frames it begins, moves and ends within one frame (a flick).
  void MouseStroke(core::Vec2 from, core::Vec2 to, int frames, int delayFrames = 0);
  void FingerStroke(int fingerId, core::Vec2 from, core::Vec2 to, int frames, int delayFrames = 0);
  // Down and up at one point within one frame.
  void Tap(int fingerId, core::Vec2 at, int delayFrames = 0) { FingerStroke(fingerId, at, at, 0, delayFrames); }
  void Click(core::Vec2 at, int delayFrames = 0) { MouseStroke(at, at, 0, delayFrames); }
  void KeyPress(Key key, int delayFrames = 0);

  // True when every queued action has been fed.
  bool Idle() const { return actions_.empty(); }
  void Cancel() { actions_.clear(); }

  // Feeds what is due in this frame and advances the script by one frame.
  void FeedFrame(Input& input);
  void OnFrameStart(scene::Engine& engine) override;

 private:
  enum class Kind { Mouse, Finger, Key };
  struct Action {
    Kind kind;
    int code;  // finger id or key
    core::Vec2 from, to;
    long start;
    int frames;
  };
  void Play(const Action& a, long step, Input& input) const;

  std::vector<Action> actions_;
  long frame_ = 0;
};

}  // namespace platform::input
