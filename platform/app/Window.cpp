/*
 * Opens an SDL window with an OpenGL context and turns SDL's event queue into calls on the input
 * layer. Open creates both, trying again without multisampling if needed, and hands back a Window
 * whose destructor takes them down. From then on PumpEvents drains the queue: window events update
 * the focus and visibility flags, fullscreen keys are consumed, and pointer, finger and key events
 * are mapped and fed on. The finger slots and the focus state last told to the input persist
 * between calls.
 */
#include "platform/app/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

#include "platform/input/Input.h"

namespace platform::app {

namespace {
// Returns false for a key the game has no use for and leaves `out` unset, so read it only after
// true.
bool MapKey(SDL_Keycode key, input::Key& out) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // the device's back button
      out = input::Key::Escape;
      return true;
    case SDLK_SPACE:
      out = input::Key::Space;
      return true;
    case SDLK_RETURN:
      out = input::Key::Return;
      return true;
    case SDLK_BACKSPACE:
      out = input::Key::Backspace;
      return true;
    case SDLK_p:
      out = input::Key::P;
      return true;
    case SDLK_LEFT:
      out = input::Key::Left;
      return true;
    case SDLK_RIGHT:
      out = input::Key::Right;
      return true;
    case SDLK_UP:
      out = input::Key::Up;
      return true;
    case SDLK_DOWN:
      out = input::Key::Down;
      return true;
    default:
      return false;
  }
}

int MapButton(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return input::kMouseLeft;
    case SDL_BUTTON_RIGHT:
      return input::kMouseRight;
    case SDL_BUTTON_MIDDLE:
      return input::kMouseMiddle;
    default:
      return -1;
  }
}

// The attributes must be set before the window is created, since SDL chooses its pixel format from
// them. On failure nothing is left open, so Open can call this again with other samples.
SDL_Window* CreateWithContext(const WindowSettings& s, int samples, SDL_GLContext& context) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window =
      SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
  if (!window) return nullptr;
  context = SDL_GL_CreateContext(window);
  if (!context) {
    SDL_DestroyWindow(window);
    return nullptr;
  }
  return window;
}

// SDL's drivers that open no window anyone can see.
bool DrawsNowhere(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// A variable that is set but empty counts as no choice.
bool DriverChosenByUser() {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  return chosen && *chosen;
}
}  // namespace

// A window size of zero falls back to a scale of 1 instead of dividing by zero. With a 540 x 960
// window on 1080 x 1920 pixels the scale is 2, so (10, 20) becomes (20, 1920 - 1 - 40) = (20,
// 1879).
core::Vec2 PointerMapping::FromWindow(int x, int y) const {
  const float sx = windowWidth > 0 ? float(pixelWidth) / float(windowWidth) : 1.0f;
  const float sy = windowHeight > 0 ? float(pixelHeight) / float(windowHeight) : 1.0f;
  // Window coordinates go down from the top; the game's go up from the bottom.
  return {float(x) * sx, float(pixelHeight) - 1.0f - float(y) * sy};
}

core::Vec2 PointerMapping::FromNormalized(float x, float y) const {
  return {x * float(pixelWidth), (1.0f - y) * float(pixelHeight)};
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Makes Android deliver the back button as a key event, which MapKey turns into Escape, instead
  // of leaving the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display to open a window on (") + SDL_GetError() + ")";
    return nullptr;
  }
  // SDL names its driver only after the video subsystem has started, so the check comes here and
  // has to shut the subsystem down again when it refuses.
  if (DrawsNowhere(SDL_GetCurrentVideoDriver()) && !DriverChosenByUser()) {
    error = std::string("no display to open a window on (set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER=") +
            SDL_GetCurrentVideoDriver() + " to run unseen)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GLContext context = nullptr;
  int samples = settings.msaaSamples;
  SDL_Window* window = CreateWithContext(settings, samples, context);
  if (!window && samples > 0) {  // multisampling refused: try without
    samples = 0;
    window = CreateWithContext(settings, 0, context);
  }
  if (!window) {
    error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // epoxy packs the version as major * 10 + minor, so 3.3 is 33, and 31 would be reported as
  // "3.1". It needs a current context, which creating one has provided.
  if (epoxy_gl_version() < 33) {
    error = "no OpenGL 3.3 core context (the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10) + ")";
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // Interval -1 asks for adaptive vsync, where a late frame is shown at once; drivers without it
  // return an error and get plain vsync.
  if (settings.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
  if (samples > 0) glEnable(GL_MULTISAMPLE);
  return std::unique_ptr<Window>(new Window(window, context, samples));
}

// The context goes before its window, and the subsystems last, in reverse order of Open.
Window::~Window() {
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

bool Window::TouchSupported() { return SDL_GetNumTouchDevices() > 0; }

void Window::Present() { SDL_GL_SwapWindow(window_); }

// Passing nullptr leaves the event in the queue, so the next PumpEvents still handles it.
void Window::WaitForEvents(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

// The desktop fullscreen flag includes this bit, so the test holds for the mode ToggleFullscreen
// sets.
bool Window::Fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::ToggleFullscreen() { SDL_SetWindowFullscreen(window_, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP); }

// Focus and visibility are kept apart because their events arrive separately; InFront combines
// them.
void Window::OnWindowEvent(uint8_t event) {
  switch (event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      visible_ = true;
      break;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      visible_ = false;
      break;
    default:
      break;
  }
}

// Key repeats and releases are swallowed too, but only the first press toggles, so holding the key
// does not flip the window back and forth.
bool Window::WindowCommand(const SDL_KeyboardEvent& key) {
  const bool fullscreenKey =
      key.keysym.sym == SDLK_F11 || (key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT) != 0);
  if (!fullscreenKey) return false;
  if (key.type == SDL_KEYDOWN && !key.repeat) ToggleFullscreen();
  return true;
}

// A known finger keeps its slot; a new one gets the lowest free slot, and only when `claim` is
// set. The used flags decide, as an id of 0 in the array may just be an empty slot.
int Window::FingerSlot(int64_t sdlFinger, bool claim) {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingerUsed_[i] && fingers_[i] == sdlFinger) return int(i);
  if (!claim) return -1;
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (!fingerUsed_[i]) {
      fingerUsed_[i] = true;
      fingers_[i] = sdlFinger;
      return int(i);
    }
  return -1;
}

bool Window::PumpEvents(input::Input* input) {
  PointerMapping map;
  DrawableSize(map.pixelWidth, map.pixelHeight);
  SDL_GetWindowSize(window_, &map.windowWidth, &map.windowHeight);
  // A close request does not stop the loop; the rest of the queue is still handled before false is
  // returned.
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        OnWindowEvent(e.window.event);
        // The game hears of the window going to the background or coming back
        // in turn with the other input.
        if (input && InFront() != inFrontFed_) {
          inFrontFed_ = InFront();
          input->FeedFocus(inFrontFed_);
        }
        break;
      case SDL_MOUSEMOTION:
        if (input && e.motion.which != SDL_TOUCH_MOUSEID) input->FeedMouseMove(map.FromWindow(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (input && e.button.which != SDL_TOUCH_MOUSEID) {
          const int button = MapButton(e.button.button);
          if (button < 0) break;
          // The position goes first, so that the press or release lands where it happened even
          // without a preceding motion event.
          input->FeedMouseMove(map.FromWindow(e.button.x, e.button.y));
          input->FeedMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (!input) break;
        // Only a touch down may claim a slot. An eleventh finger gets -1, and its later moves and
        // release are dropped as well.
        const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (slot < 0) break;
        const core::Vec2 p = map.FromNormalized(e.tfinger.x, e.tfinger.y);
        const input::TouchPhase phase = e.type == SDL_FINGERDOWN ? input::TouchPhase::Began
                                        : e.type == SDL_FINGERUP ? input::TouchPhase::Ended
                                                                 : input::TouchPhase::Moved;
        input->FeedTouch(slot, phase, p);
        // The slot is freed after the Ended touch has been fed under its number, ready for the
        // next finger.
        if (e.type == SDL_FINGERUP) fingerUsed_[size_t(slot)] = false;
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Checked before `input`, so fullscreen can be switched even when no input layer is given.
        if (WindowCommand(e.key)) break;
        input::Key key;
        if (input && !e.key.repeat && MapKey(e.key.keysym.sym, key)) input->FeedKey(key, e.type == SDL_KEYDOWN);
        break;
      }
      default:
        break;
    }
  }
  return open;
}

}  // namespace platform::app
