/*
 * Turns queued strokes and key presses into Input events, one frame at a time. The queuing calls
 * store each action with an absolute start frame, and FeedFrame plays what is due, advances the
 * frame counter and drops what has finished. Negative delays and lengths count as 0.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

namespace platform::input {

namespace {
// Divides by frames, so callers rule out 0 first; step 1 of 4 lies a quarter of the way.
core::Vec2 Along(core::Vec2 from, core::Vec2 to, long step, int frames) {
  return from + (to - from) * (float(step) / float(frames));
}
}  // namespace

void ScriptedInput::MouseStroke(core::Vec2 from, core::Vec2 to, int frames, int delayFrames) {
  actions_.push_back({Kind::Mouse, kMouseLeft, from, to, frame_ + std::max(delayFrames, 0), std::max(frames, 0)});
}

void ScriptedInput::FingerStroke(int fingerId, core::Vec2 from, core::Vec2 to, int frames, int delayFrames) {
  actions_.push_back({Kind::Finger, fingerId, from, to, frame_ + std::max(delayFrames, 0), std::max(frames, 0)});
}

void ScriptedInput::KeyPress(Key key, int delayFrames) {
  actions_.push_back({Kind::Key, int(key), {}, {}, frame_ + std::max(delayFrames, 0), 0});
}

void ScriptedInput::OnFrameStart(scene::Engine& engine) {
  if (Input* input = engine.Get<Input>()) FeedFrame(*input);
}

void ScriptedInput::FeedFrame(Input& input) {
  // Both ends are included: a stroke of 4 frames starting at frame 10 plays on frames 10 to 14,
  // steps 0 to 4.
  for (const Action& a : actions_)
    if (frame_ >= a.start && frame_ <= a.start + a.frames) Play(a, frame_ - a.start, input);
  ++frame_;
  std::erase_if(actions_, [this](const Action& a) { return a.start + a.frames < frame_; });
}

void ScriptedInput::Play(const Action& a, long step, Input& input) const {
  const bool first = step == 0;
  const bool last = step == a.frames;
  switch (a.kind) {
    case Kind::Key:
      input.FeedKey(Key(a.code), true);
      input.FeedKey(Key(a.code), false);
      return;
    case Kind::Mouse:
      if (first) {
        input.FeedMouseMove(a.from);
        input.FeedMouseButton(a.code, true);
      }
      // Step 0 has already fed the start point, and a stroke of 0 frames jumps to its end below.
      if (a.frames > 0 && !first) input.FeedMouseMove(Along(a.from, a.to, step, a.frames));
      if (a.frames == 0) input.FeedMouseMove(a.to);
      if (last) input.FeedMouseButton(a.code, false);
      return;
    case Kind::Finger:
      if (first) input.FeedTouch(a.code, TouchPhase::Began, a.from);
      if (a.frames > 0 && !first && !last)
        input.FeedTouch(a.code, TouchPhase::Moved, Along(a.from, a.to, step, a.frames));
      if (last) {
        // A tap has equal ends and so feeds no move.
        if (a.from != a.to) input.FeedTouch(a.code, TouchPhase::Moved, a.to);
        input.FeedTouch(a.code, TouchPhase::Ended, a.to);
      }
      return;
  }
}

}  // namespace platform::input
