#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context (functions through
// libepoxy), portrait 540 x 960 by default, resizable, optionally fullscreen,
// vsync and multisampling when the system offers them, and HiDPI-aware: the
// drawable area is in pixels, which may be more than the window's size in
// points. Its event pump feeds the input layer: the mouse, fingers and keys in
// drawable pixels with the origin at the bottom-left, and whether the window
// is in front (focused and shown). SDL's synthetic events (mouse from touch,
// touch from mouse) are turned off so that no stroke counts twice. F11 and
// Alt+Enter switch fullscreen on and off; the game never sees them.
//
// Without a display SDL would fall back to a driver that draws nowhere and the
// game would run unseen; those drivers are refused unless SDL_VIDEODRIVER
// names one.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Math.h"

struct SDL_Window;
struct SDL_KeyboardEvent;

namespace platform::input {
class Input;
}

namespace platform::app {

struct WindowSettings {
  std::string title = "Hacklands";
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  bool resizable = true;
  bool vsync = true;
  int msaaSamples = 4;  // 0 for none; falls back to none when refused
};

// From the window's coordinates (points, origin top-left) to the drawable's
// pixels (origin bottom-left), which differ on a HiDPI screen.
struct PointerMapping {
  int windowWidth = 1, windowHeight = 1;
  int pixelWidth = 1, pixelHeight = 1;
  core::Vec2 FromWindow(int x, int y) const;
  // A touch position given as 0..1 of the window, from the top-left.
  core::Vec2 FromNormalized(float x, float y) const;
};

class Window {
 public:
  // Opens the window and makes its context current; nullptr with a one-line
  // `error` when there is no display or no OpenGL 3.3 core context.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // Handles the pending events, feeding `input` when given. False once the
  // window has been asked to close.
  bool PumpEvents(input::Input* input);
  // Sleeps until an event arrives, at most `milliseconds`.
  void WaitForEvents(int milliseconds);
  // Size of the drawable area in pixels.
  void DrawableSize(int& width, int& height) const;
  void Present();
  int Samples() const { return samples_; }
  bool Fullscreen() const;
  void ToggleFullscreen();
  // Shown (not minimised or hidden), and in front: shown and focused.
  bool Visible() const { return visible_; }
  bool InFront() const { return visible_ && focused_; }
  // Whether the system has a touch device.
  static bool TouchSupported();

 private:
  Window(SDL_Window* window, void* context, int samples) : window_(window), context_(context), samples_(samples) {}
  // The small finger id (0..9) given to an SDL finger, or -1 when all are taken.
  int FingerSlot(int64_t sdlFinger, bool claim);
  void OnWindowEvent(uint8_t event);
  // Whether the key event is a window command (fullscreen), acted on here.
  bool WindowCommand(const SDL_KeyboardEvent& key);

  SDL_Window* window_;
  void* context_;
  int samples_;
  std::array<int64_t, 10> fingers_{};
  std::array<bool, 10> fingerUsed_{};
  bool visible_ = true;
  bool focused_ = true;
  bool inFrontFed_ = true;  // what the input was last told
};

}  // namespace platform::app
