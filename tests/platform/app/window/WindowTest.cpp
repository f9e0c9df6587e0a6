// The game's window on a real display: what it tells the input of focus,
// visibility and the pointer, the fullscreen keys, and the frame loop's
// behaviour while the window is out of front or hidden. Events are pushed into
// SDL's queue as the system would send them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Window.h"
#include "platform/app/WindowedLoop.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"

namespace platform::app {
namespace {

using input::Input;
using input::Key;

// Addresses the event to the window whose GL context is current on the calling thread. SDL copies
// the event into its queue, so the local may go out of scope; nothing reacts until the next pump.
void PushWindowEvent(uint8_t event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  SDL_PushEvent(&e);
}

// The event type and the state field both say whether the key is down and must agree. Only the key
// code and modifiers are filled in; the scancode and the repeat count stay zero, so it reads as a
// first press.
void PushKey(SDL_Keycode key, Uint16 mod, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  SDL_PushEvent(&e);
}

WindowSettings SmallWindow() {
  WindowSettings settings;
  settings.width = 180;
  settings.height = 320;
  // Without vsync no frame waits for the display's refresh.
  settings.vsync = false;
  settings.msaaSamples = 0;
  return settings;
}

// Gives each test its own window and Input, already shown and focused. Pump plays the part of one
// frame's input step: it drains SDL's queue into the Input and then latches, after which the
// queries answer for that frame.
class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window_ = Window::Open(SmallWindow(), error);
    // Skipping in SetUp also keeps the test body from running, so the tests use window_ without
    // checking it.
    if (!window_) GTEST_SKIP() << "no display for the window test: " << error;
    window_->PumpEvents(nullptr);  // what the display sent on opening
    // The events from opening were drained without an Input above. These two then set a known
    // start, whatever the display sent or left out.
    PushWindowEvent(SDL_WINDOWEVENT_SHOWN);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Pump();
  }
  void Pump() {
    window_->PumpEvents(&input_);
    input_.Latch();
  }

  std::unique_ptr<Window> window_;
  Input input_;
};

TEST_F(WindowTest, FocusAndVisibilityTellTheInputWhetherTheGameIsInFront) {
  // The steps build on one another. Visibility and focus are tracked apart, and being in front
  // needs both: after HIDDEN and FOCUS_LOST, SHOWN alone makes the window visible but not in
  // front. A minimise without a focus event keeps the focus on record, so RESTORED or MAXIMIZED
  // alone brings the game back.
  struct Step {
    uint8_t event;
    bool visible, inFront;
  } steps[] = {
      {SDL_WINDOWEVENT_FOCUS_LOST, true, false}, {SDL_WINDOWEVENT_FOCUS_GAINED, true, true},
      {SDL_WINDOWEVENT_MINIMIZED, false, false}, {SDL_WINDOWEVENT_RESTORED, true, true},
      {SDL_WINDOWEVENT_HIDDEN, false, false},    {SDL_WINDOWEVENT_FOCUS_LOST, false, false},
      {SDL_WINDOWEVENT_SHOWN, true, false},      {SDL_WINDOWEVENT_FOCUS_GAINED, true, true},
      {SDL_WINDOWEVENT_MINIMIZED, false, false}, {SDL_WINDOWEVENT_MAXIMIZED, true, true},
  };
  ASSERT_TRUE(input_.HasFocus());
  for (const Step& s : steps) {
    PushWindowEvent(s.event);
    Pump();
    EXPECT_EQ(window_->Visible(), s.visible) << "window event " << int(s.event);
    EXPECT_EQ(window_->InFront(), s.inFront) << "window event " << int(s.event);
    EXPECT_EQ(input_.HasFocus(), s.inFront) << "window event " << int(s.event);
  }
}

TEST_F(WindowTest, MinimisedAndRestoredBetweenTwoFramesStillShowsTheGameAFrameOutOfFront) {
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  // All four events arrive in one pump, so the final state alone would hide the interruption. The
  // window reports that final state at once, while the Input holds the loss for one latch and
  // gives the focus back on the next, with no further event.
  Pump();
  EXPECT_TRUE(window_->InFront());
  EXPECT_FALSE(input_.HasFocus());
  input_.Latch();
  EXPECT_TRUE(input_.HasFocus());
}

TEST_F(WindowTest, F11AndAltEnterSwitchFullscreenAndTheGameNeverSeesThem) {
  ASSERT_FALSE(window_->Fullscreen());
  // Each row toggles from where the last one left the window: on, off, on, off. It therefore ends
  // windowed, which the check after the loop relies on.
  struct Press {
    SDL_Keycode key;
    Uint16 mod;
    bool fullscreen;
  } presses[] = {{SDLK_F11, KMOD_NONE, true},
                 {SDLK_F11, KMOD_NONE, false},
                 {SDLK_RETURN, KMOD_LALT, true},
                 {SDLK_RETURN, KMOD_RALT, false}};
  for (const Press& p : presses) {
    PushKey(p.key, p.mod, true);
    PushKey(p.key, p.mod, false);
    Pump();
    EXPECT_EQ(window_->Fullscreen(), p.fullscreen) << SDL_GetKeyName(p.key) << " mod " << p.mod;
    EXPECT_FALSE(input_.GetKeyDown(Key::Return));
    // Press and release went into the same pump; a second latch gives a release held over to the
    // next frame the chance to show.
    input_.Latch();
    EXPECT_FALSE(input_.GetKeyUp(Key::Return));
  }
  PushKey(SDLK_RETURN, KMOD_NONE, true);  // Enter alone is the game's
  Pump();
  EXPECT_TRUE(input_.GetKeyDown(Key::Return));
  EXPECT_FALSE(window_->Fullscreen());
}

TEST_F(WindowTest, IsHighDpiAwareAndPutsTheMouseInDrawablePixels) {
  EXPECT_NE(SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_ALLOW_HIGHDPI, 0u);
  int pw = 0, ph = 0, ww = 0, wh = 0;
  window_->DrawableSize(pw, ph);
  SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &ww, &wh);
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  e.motion.x = ww / 4;
  e.motion.y = wh / 4;
  SDL_PushEvent(&e);
  Pump();
  // The expected value is built from the sizes the window and SDL report, so the test holds at
  // whatever scale the display uses.
  const PointerMapping map{ww, wh, pw, ph};
  EXPECT_EQ(input_.MousePosition(), map.FromWindow(ww / 4, wh / 4));
}

TEST(PointerMapping, TurnsWindowPointsIntoDrawablePixelsFromTheBottomLeft) {
  // Window row 0 is the top and becomes pixel row 959 of 960. A 270x480 window over 540x960 pixels
  // scales by 2, so 135,240 gives x = 270 and y = 959 - 480 = 479. A window size of 0 counts as
  // scale 1 instead of dividing by zero: 10,10 gives 10,949.
  struct Case {
    PointerMapping map;
    int x, y;
    core::Vec2 pixel;
  } cases[] = {
      {{540, 960, 540, 960}, 0, 0, {0, 959}},     {{540, 960, 540, 960}, 539, 959, {539, 0}},
      {{270, 480, 540, 960}, 0, 0, {0, 959}},     {{270, 480, 540, 960}, 135, 240, {270, 479}},
      {{270, 480, 540, 960}, 269, 479, {538, 1}}, {{0, 0, 540, 960}, 10, 10, {10, 949}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.map.FromWindow(c.x, c.y), c.pixel)
        << c.map.windowWidth << "x" << c.map.windowHeight << " at " << c.x << "," << c.y;
  }
  const PointerMapping hiDpi{270, 480, 540, 960};
  // Normalised positions also run from the top but flip against the full height, not the last row:
  // 960 - 0.25 * 960 = 720, and 1 lands exactly on 0.
  EXPECT_EQ(hiDpi.FromNormalized(0.5f, 0.25f), core::Vec2(270, 720));
  EXPECT_EQ(hiDpi.FromNormalized(0, 1), core::Vec2(0, 0));
}

// What the engine saw in each frame of a windowed run, and the events it
// pushes on cue: out of front at frame 3, back at 6, minimised at 9 and
// restored, from another thread, a while later.
struct LoopProbe : scene::EngineSystem {
  // Runs at the end of a frame, so an event pushed here is first seen in the next one: the focus
  // lost at frame 3 shows from frame 4.
  void OnFrameEnd(scene::Engine& engine) override {
    ++frame;
    // Frame 9 does not count itself, because hiddenSince is set further down in the same call.
    if (hiddenSince > 0 && !restored) ++framesWhileHidden;
    inBackground.push_back(engine.Get<audio::AudioSystem>()->InBackground());
    hasFocus.push_back(engine.Get<Input>()->HasFocus());
    if (frame == 3) PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    if (frame == 6) PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    if (frame == 9) {
      // Once minimised the loop runs no frames, so this callback could not send the restore; the
      // thread below has to.
      hiddenSince = frame;
      PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
      // A thread of SDL's own: SDL frees what it keeps for its threads when they end.
      restorer = SDL_CreateThread(
          [](void* self) {
            // A loop that kept running while hidden would get through frames in these 300 ms and
            // be counted.
            SDL_Delay(300);
            // Set before the event is pushed, so the frame that the restore lets through cannot
            // still count as hidden.
            static_cast<LoopProbe*>(self)->restored = true;
            PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
            return 0;
          },
          "restorer", this);
    }
    if (frame == 14) engine.Quit();
  }
  int frame = 0;
  int hiddenSince = 0;
  int framesWhileHidden = 0;
  // Written by the restorer thread and read by the frame loop, hence atomic.
  std::atomic<bool> restored = false;
  SDL_Thread* restorer = nullptr;
  std::vector<bool> inBackground, hasFocus;
};

TEST(WindowedLoop, OutOfFrontTheGameIsToldAndSilentAndHiddenItRunsNoFrames) {
  scene::Engine engine;
  engine.AddSystem<Input>();
  audio::AudioSystemSettings quiet;
  quiet.forceNull = true;
  engine.AddSystem<audio::AudioSystem>(quiet);
  engine.AddSystem<render::RenderSystem>();
  LoopProbe& probe = engine.AddSystem<LoopProbe>();
  WindowedSettings settings;
  settings.window = SmallWindow();
  {
    std::string error;
    // Only tries whether a window can be opened; the temporary closes again before RunWindowed
    // starts.
    if (!Window::Open(settings.window, error)) GTEST_SKIP() << "no display for the window test: " << error;
  }
  const int code = RunWindowed(engine, settings);
  // The thread holds a pointer to the probe, so it is joined before a failing ASSERT could return
  // and tear the engine down.
  if (probe.restorer) SDL_WaitThread(probe.restorer, nullptr);
  ASSERT_EQ(code, 0);
  ASSERT_EQ(probe.frame, 14);
  EXPECT_EQ(probe.framesWhileHidden, 0);
  // Frame by frame (index 0 is frame 1): focus lost in 4 to 6, hidden from
  // 10 until restored, then one frame out of front before the game is back.
  const std::vector<bool> background = {false, false, false, true,  true,  true,  false,
                                        false, false, false, false, false, false, false};
  // The lists part at index 9: in frame 10 the audio is already out of the background, while the
  // Input still reports the lost focus for that one frame.
  const std::vector<bool> focus = {true, true, true,  false, false, false, true,
                                   true, true, false, true,  true,  true,  true};
  EXPECT_EQ(probe.inBackground, background);
  EXPECT_EQ(probe.hasFocus, focus);
}

}  // namespace
}  // namespace platform::app
