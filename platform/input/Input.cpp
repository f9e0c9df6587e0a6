#include "platform/input/Input.h"

#include <algorithm>

namespace platform::input {

namespace {
constexpr size_t kQueueReserve = 256;
}

Input::Input() { queue_.reserve(kQueueReserve); }

void Input::Push(const Event& e) { queue_.push_back(e); }

void Input::FeedTouch(int fingerId, TouchPhase phase, core::Vec2 position) {
  Push({EventKind::Touch, phase, false, fingerId, position});
}

void Input::FeedMouseMove(core::Vec2 position) { Push({EventKind::MouseMove, TouchPhase::Moved, false, 0, position}); }

void Input::FeedMouseButton(int button, bool down) {
  if (!ValidButton(button)) return;
  Push({EventKind::MouseButton, TouchPhase::Moved, down, button, {0, 0}});
}

void Input::FeedKey(Key key, bool down) {
  if (key >= Key::Count) return;
  Push({EventKind::Key, TouchPhase::Moved, down, int(key), {0, 0}});
}

void Input::FeedFocus(bool focused) { Push({EventKind::Focus, TouchPhase::Moved, focused, 0, {0, 0}}); }

bool Input::AnyReleased() const {
  const auto set = [](bool b) { return b; };
  return std::any_of(mouseReleased_.begin(), mouseReleased_.end(), set) ||
         std::any_of(keyReleased_.begin(), keyReleased_.end(), set) ||
         std::any_of(touches_.begin(), touches_.begin() + touchCount_,
                     [](const Touch& t) { return t.phase == TouchPhase::Ended; });
}

void Input::OnFrameStart(scene::Engine&) { Latch(); }

Input::HeldState Input::Held() const {
  HeldState held;
  for (const Touch& t : Touches())
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) held.touches.push_back(t);
  held.mousePosition = mousePosition_;
  held.mouseButtons = mouseHeld_;
  held.keys = keyHeld_;
  held.hasFocus = hasFocus_;
  held.mousePresent = mousePresent_;
  held.touchSupported = touchSupported_;
  return held;
}

void Input::RestoreHeld(const HeldState& held) {
  touchCount_ = 0;
  for (const Touch& t : held.touches) {
    if (touchCount_ == kMaxTouches) break;
    touches_[size_t(touchCount_++)] = {t.fingerId, TouchPhase::Stationary, t.position, {0, 0}};
  }
  mousePosition_ = held.mousePosition;
  mouseHeld_ = held.mouseButtons;
  keyHeld_ = held.keys;
  mousePressed_ = mouseReleased_ = {};
  keyPressed_ = keyReleased_ = {};
  hasFocus_ = held.hasFocus;
  mousePresent_ = held.mousePresent;
  touchSupported_ = held.touchSupported;
}

void Input::Latch() {
  mousePressed_ = mouseReleased_ = {};
  keyPressed_ = keyReleased_ = {};
  // Fingers lifted in the previous frame are gone; the others stand still until moved.
  int kept = 0;
  for (int i = 0; i < touchCount_; ++i) {
    Touch t = touches_[size_t(i)];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
    touches_[size_t(kept++)] = t;
  }
  touchCount_ = kept;

  LatchMarks marks;
  size_t applied = 0;
  while (applied < queue_.size() && Apply(queue_[applied], marks)) ++applied;
  queue_.erase(queue_.begin(), queue_.begin() + long(applied));
}

bool Input::Apply(const Event& e, LatchMarks& marks) {
  switch (e.kind) {
    case EventKind::MouseMove:
      if (marks.mousePressed) return false;  // the frame shows the press where it happened
      mousePosition_ = e.position;
      marks.mouseMoved = true;
      return true;
    case EventKind::MouseButton: {
      const auto b = size_t(e.code);
      if (mouseHeld_[b] == e.down) return true;  // no change
      // A second change of the same button, or a release right after a move,
      // waits so that the frame shows the held button at its latest position.
      if (marks.buttonChanged[b] || (!e.down && marks.mouseMoved)) return false;
      mouseHeld_[b] = e.down;
      (e.down ? mousePressed_ : mouseReleased_)[b] = true;
      marks.buttonChanged[b] = true;
      marks.mousePressed |= e.down;
      return true;
    }
    case EventKind::Key: {
      const auto k = size_t(e.code);
      if (keyHeld_[k] == e.down) return true;
      if (marks.keyChanged[k]) return false;
      keyHeld_[k] = e.down;
      (e.down ? keyPressed_ : keyReleased_)[k] = true;
      marks.keyChanged[k] = true;
      return true;
    }
    case EventKind::Touch:
      return ApplyTouch(e, marks);
    case EventKind::Focus:
      return ApplyFocus(e, marks);
  }
  return true;
}

bool Input::ApplyFocus(const Event& e, LatchMarks& marks) {
  if (hasFocus_ == e.down) return true;
  if (marks.focusChanged) return false;
  hasFocus_ = e.down;
  marks.focusChanged = true;
  if (hasFocus_) return true;
  // Whatever is held now is let go of elsewhere: no release is reported (a
  // released Escape or mouse button would act), and every touch is cancelled.
  mouseHeld_ = {};
  keyHeld_ = {};
  for (int i = 0; i < touchCount_; ++i) {
    touches_[size_t(i)].phase = TouchPhase::Canceled;
    marks.touchChanged[size_t(i)] = true;
  }
  return true;
}

int Input::FindTouch(int fingerId) const {
  for (int i = 0; i < touchCount_; ++i)
    if (touches_[size_t(i)].fingerId == fingerId) return i;
  return -1;
}

bool Input::ApplyTouch(const Event& e, LatchMarks& marks) {
  int i = FindTouch(e.code);
  const bool lifting = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
  if (i >= 0) {
    Touch& t = touches_[size_t(i)];
    // A finger that began or lifted in this latch keeps that state for this frame.
    if (marks.touchChanged[size_t(i)]) return false;
    if (e.phase == TouchPhase::Began) return true;  // already down: a repeated begin changes nothing
    if (lifting) {
      t.phase = e.phase;
      marks.touchChanged[size_t(i)] = true;
    } else if (e.position != t.position) {
      t.phase = TouchPhase::Moved;
    }
    t.deltaPosition += e.position - t.position;
    t.position = e.position;
    return true;
  }
  if (lifting) return true;  // a finger we never saw go down
  if (touchCount_ >= kMaxTouches) return true;
  // A move without a begin (the begin was lost) starts the touch all the same.
  i = touchCount_++;
  touches_[size_t(i)] = Touch{e.code, TouchPhase::Began, e.position, {0, 0}};
  marks.touchChanged[size_t(i)] = true;
  return true;
}

}  // namespace platform::input
