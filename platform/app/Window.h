#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context (functions through
// libepoxy), portrait 540 x 960 by default, resizable, optionally fullscreen,
// vsync and multisampling when the system offers them. Its event pump feeds
// the input layer: the mouse, fingers and keys in pixels with the origin at
// the bottom-left of the drawable area. SDL's synthetic events (mouse from
// touch, touch from mouse) are turned off so that no stroke counts twice.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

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
  // Size of the drawable area in pixels.
  void DrawableSize(int& width, int& height) const;
  void Present();
  int Samples() const { return samples_; }
  // Whether the system has a touch device.
  static bool TouchSupported();

 private:
  Window(SDL_Window* window, void* context, int samples) : window_(window), context_(context), samples_(samples) {}
  // The small finger id (0..9) given to an SDL finger, or -1 when all are taken.
  int FingerSlot(int64_t sdlFinger, bool claim);

  SDL_Window* window_;
  void* context_;
  int samples_;
  std::array<int64_t, 10> fingers_{};
  std::array<bool, 10> fingerUsed_{};
};

}  // namespace platform::app
