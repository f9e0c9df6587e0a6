#pragma once
// The player's input as the game sees it in one frame: touches, the mouse and
// a few keys, plus whether a pointer is over a UI element. Screen positions
// are pixels with the origin at the bottom-left of the window.
//
// Sources (the window's event pump, ScriptedInput) feed events between frames
// with the Feed* calls; OnFrameStart latches them into the frame's state. A
// frame shows at most one press or release per button, finger and key, so
// nothing that happens between two frames is lost: events that would undo a
// change already made in the same latch wait for the next frame. A touch that
// begins and ends within one frame is therefore reported as Began at its first
// position in that frame and as Ended at its last position in the next one; a
// mouse button pressed and released within one frame is held for one frame at
// the press position, moves after a press wait for the next frame, and a
// release that follows a move is reported a frame after the move, so a slice
// sees every stroke from its start to its end.
//
// Focus is input too: a source says when the application goes to the
// background (its window loses the focus or is hidden) and comes back, and the
// frame shows at most one change of it, so a loss and a return between two
// frames still show one frame out of focus. Going to the background lets go
// of every held button and key without reporting a release, and cancels every
// touch.
//
// The SDL pump must turn off SDL's synthetic events so that no stroke counts
// twice: SDL_HINT_TOUCH_MOUSE_EVENTS = "0" and SDL_HINT_MOUSE_TOUCH_EVENTS = "0".
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Delegate.h"
#include "platform/core/Math.h"
#include "platform/scene/Engine.h"

namespace platform::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger in the current frame.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  core::Vec2 position{0, 0};
  core::Vec2 deltaPosition{0, 0};  // since the previous frame
};

// Keys the game reads. Escape is also the device's back button.
enum class Key : uint8_t { Escape, Space, Return, Backspace, P, Left, Right, Up, Down, Count };

// Mouse buttons; 0 is the primary button.
inline constexpr int kMouseLeft = 0;
inline constexpr int kMouseRight = 1;
inline constexpr int kMouseMiddle = 2;

// The pointer id of the mouse in IsPointerOverUI; fingers use their finger id.
inline constexpr int kMousePointerId = -1;

class Input : public scene::EngineSystem {
 public:
  static constexpr int kMaxTouches = 10;
  static constexpr int kMouseButtons = 3;
  // Answers whether the pointer with this id is over a UI element.
  using PointerOverUIProvider = core::Delegate<bool(int pointerId)>;

  Input();

  // Feeding, between frames. Positions in pixels, origin bottom-left.
  void FeedTouch(int fingerId, TouchPhase phase, core::Vec2 position);
  void FeedMouseMove(core::Vec2 position);
  void FeedMouseButton(int button, bool down);
  void FeedKey(Key key, bool down);
  // The application came to the front (true) or went to the background (false).
  void FeedFocus(bool focused);
  void SetMousePresent(bool present) { mousePresent_ = present; }
  void SetTouchSupported(bool supported) { touchSupported_ = supported; }
  // The frame's state.
  int TouchCount() const { return touchCount_; }
  const Touch& GetTouch(int index) const { return touches_[size_t(index)]; }
  std::span<const Touch> Touches() const { return {touches_.data(), size_t(touchCount_)}; }
  bool MousePresent() const { return mousePresent_; }
  bool TouchSupported() const { return touchSupported_; }
  core::Vec2 MousePosition() const { return mousePosition_; }
  bool GetMouseButton(int button) const { return ValidButton(button) && mouseHeld_[size_t(button)]; }
  bool GetMouseButtonDown(int button) const { return ValidButton(button) && mousePressed_[size_t(button)]; }
  bool GetMouseButtonUp(int button) const { return ValidButton(button) && mouseReleased_[size_t(button)]; }
  bool GetKey(Key key) const { return keyHeld_[size_t(key)]; }
  bool GetKeyDown(Key key) const { return keyPressed_[size_t(key)]; }
  bool GetKeyUp(Key key) const { return keyReleased_[size_t(key)]; }
  // Whether the application is in front: false while it is in the background.
  bool HasFocus() const { return hasFocus_; }
  // Whether a finger lifted, a mouse button or a key was released in this frame:
  // the end of a tap, a click or a key press.
  bool AnyReleased() const;

  // The UI layer installs the provider; without one no pointer is over UI.
  void SetPointerOverUIProvider(PointerOverUIProvider provider) { overUI_ = provider; }
  bool IsPointerOverUI(int pointerId = kMousePointerId) const { return overUI_ ? overUI_(pointerId) : false; }

  // One fed event as it waits for a latch; recorders copy them and replays feed them back.
  enum class EventKind : uint8_t { Touch, MouseMove, MouseButton, Key, Focus };
  struct Event {
    EventKind kind;
    TouchPhase phase;
    bool down;
    int code;  // finger id, button or key
    // `down` is the held state of a button or key, and whether focus was gained
    core::Vec2 position;
  };
  // Events fed and not latched yet, oldest first (those held back by the last latch lead).
  std::span<const Event> Queued() const { return queue_; }
  void FeedEvent(const Event& e) { Push(e); }
  // Whether an event read from outside (a tape) is one of these kinds and
  // phases with a code the tables hold: a button or key out of range must
  // never reach them.
  static bool EventInRange(int kind, int phase, int code) {
    if (kind < 0 || kind > int(EventKind::Focus) || phase < 0 || phase > int(TouchPhase::Canceled)) return false;
    if (EventKind(kind) == EventKind::MouseButton) return code >= 0 && code < kMouseButtons;
    if (EventKind(kind) == EventKind::Key) return code >= 0 && code < int(Key::Count);
    return true;
  }
  // Drops the queued events from position `from` on.
  void DropQueuedFrom(size_t from) {
    if (from < queue_.size()) queue_.resize(from);
  }

  // What a latch carries over into the next frame: the fingers down, the
  // mouse, the held buttons and keys, the focus and the devices. A recorded
  // game starts its replay from this state as it was before its first frame.
  struct HeldState {
    std::vector<Touch> touches;  // fingers still down, in their order
    core::Vec2 mousePosition{0, 0};
    std::array<bool, kMouseButtons> mouseButtons{};
    std::array<bool, size_t(Key::Count)> keys{};
    bool hasFocus = true;
    bool mousePresent = true;
    bool touchSupported = false;
  };
  HeldState Held() const;
  // Takes over `held` as the state the next latch starts from.
  void RestoreHeld(const HeldState& held);

  void OnFrameStart(scene::Engine& engine) override;
  // Latches the events fed so far; OnFrameStart calls it.
  void Latch();

 private:
  // What a latch changed so far, to hold back events that would undo it.
  struct LatchMarks {
    std::array<bool, kMouseButtons> buttonChanged{};
    std::array<bool, size_t(Key::Count)> keyChanged{};
    std::array<bool, kMaxTouches> touchChanged{};
    bool mouseMoved = false;
    bool mousePressed = false;
    bool focusChanged = false;
  };

  static bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }
  void Push(const Event& e);
  bool Apply(const Event& e, LatchMarks& marks);  // false: the event waits for the next frame
  bool ApplyTouch(const Event& e, LatchMarks& marks);
  bool ApplyFocus(const Event& e, LatchMarks& marks);
  int FindTouch(int fingerId) const;

  std::vector<Event> queue_;
  std::array<Touch, kMaxTouches> touches_{};
  int touchCount_ = 0;
  core::Vec2 mousePosition_{0, 0};
  std::array<bool, kMouseButtons> mouseHeld_{}, mousePressed_{}, mouseReleased_{};
  std::array<bool, size_t(Key::Count)> keyHeld_{}, keyPressed_{}, keyReleased_{};
  bool mousePresent_ = true;
  bool touchSupported_ = false;
  bool hasFocus_ = true;
  PointerOverUIProvider overUI_;
};

}  // namespace platform::input
