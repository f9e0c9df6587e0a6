#include "platform/app/WindowedLoop.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/scene/Engine.h"
#include "platform/storage/BrowserSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace platform::app {

namespace {
using Clock = std::chrono::steady_clock;

// How long a hidden window sleeps between looks at its events.
constexpr int kHiddenWaitMs = 250;

bool WriteScreenshot(const std::string& path, int width, int height) {
  std::vector<uint8_t> pixels;
  render::GlBackend::ReadPixels(width, height, pixels);
  std::string error;
  if (!render::WritePng(path, width, height, pixels, error)) {
    std::fprintf(stderr, "hacklands: cannot write the screenshot: %s\n", error.c_str());
    return false;
  }
  std::printf("screenshot: %s (%d x %d)\n", path.c_str(), width, height);
  return true;
}

// The frames of one window: Step pumps the events into the input layer, runs
// one engine frame with the real time it lasted and presents it; false when
// the run is over (the window closed, the engine quit, the screenshot taken).
class WindowedFrames {
 public:
  WindowedFrames(scene::Engine& engine, const WindowedSettings& settings, std::unique_ptr<Window> window,
                 render::GlBackend& backend)
      : engine_(engine),
        settings_(settings),
        window_(std::move(window)),
        renderSystem_(*engine.Get<render::RenderSystem>()),
        backend_(backend),
        input_(engine.Get<input::Input>()),
        audio_(engine.Get<audio::AudioSystem>()),
        screenshot_(!settings.screenshotPath.empty()),
        frames_(screenshot_ && settings.frames < 1 ? 1 : settings.frames),
        last_(Clock::now()) {}

  bool Step() {
    if (frames_ != 0 && frame_ >= frames_) return false;
    if (!window_->PumpEvents(input_)) return false;
    if (audio_) audio_->SetInBackground(!window_->InFront());
    // A hidden window draws nothing and runs no frames: the game stands still
    // until it is shown again, and the time away does not count as a frame.
    if (!window_->Visible() && !screenshot_) {
      hidden_ = true;
      return true;
    }
    hidden_ = false;
    int width = 0, height = 0;
    window_->DrawableSize(width, height);
    // The screen fills the window; a replay sets it back to the recorded size
    // as its frame starts, and the backend then shows it scaled.
    renderSystem_.SetScreenSize(width, height);
    backend_.SetSurfaceSize(width, height);

    const Clock::time_point now = Clock::now();
    double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = frameStart_ = now;
    if (screenshot_) seconds = 1.0 / 60.0;
    if (seconds > settings_.maxFrameSeconds) seconds = settings_.maxFrameSeconds;
    engine_.RunFrame(settings_.frameSecondsOf ? settings_.frameSecondsOf(seconds) : seconds);
    ++frame_;

    if (screenshot_ && frame_ == frames_) {
      if (!WriteScreenshot(settings_.screenshotPath, width, height)) result_ = 4;
      return false;
    }
    window_->Present();
    storage::SyncDataWritten();
    return !engine_.QuitRequested();
  }

  // Desktop pacing: a hidden window sleeps on its events; a shown one waits out the target frame rate.
  void WaitForNextFrame() {
    if (hidden_) {
      window_->WaitForEvents(kHiddenWaitMs);
      last_ = Clock::now();
      return;
    }
    const int fps = engine_.Time().TargetFrameRate();
    if (fps > 0 && !screenshot_) std::this_thread::sleep_until(frameStart_ + std::chrono::duration<double>(1.0 / fps));
  }

  int Result() const { return result_; }

 private:
  scene::Engine& engine_;
  WindowedSettings settings_;
  std::unique_ptr<Window> window_;
  render::RenderSystem& renderSystem_;
  render::GlBackend& backend_;
  input::Input* input_;
  audio::AudioSystem* audio_;
  const bool screenshot_;
  const int64_t frames_;
  int64_t frame_ = 0;
  int result_ = 0;
  bool hidden_ = false;
  Clock::time_point last_;
  Clock::time_point frameStart_;
};
}  // namespace

bool ParseWindowSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2) return false;
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  width = w;
  height = h;
  return true;
}

int RunWindowed(scene::Engine& engine, const WindowedSettings& settings) {
  auto* renderSystem = engine.Get<render::RenderSystem>();
  if (!renderSystem) {
    std::fprintf(stderr, "hacklands: the engine has no render system\n");
    return 3;
  }
  std::string error;
  std::unique_ptr<Window> window = Window::Open(settings.window, error);
  if (!window) {
    std::fprintf(stderr, "hacklands: %s\n", error.c_str());
    return 3;
  }
  auto backend = std::make_unique<render::GlBackend>();
  if (!backend->Ok()) {
    std::fprintf(stderr, "hacklands: the OpenGL context cannot draw the game (%s)\n", backend->Error().c_str());
    return 3;
  }
  render::GlBackend& gl = *backend;
  renderSystem->SetBackend(std::move(backend));
  input::Input* input = engine.Get<input::Input>();
  if (input) {
    input->SetMousePresent(true);
    input->SetTouchSupported(Window::TouchSupported());
  }

#ifdef __EMSCRIPTEN__
  // The browser runs frames when it paints; the run lives as long as the page.
  auto* run = new WindowedFrames(engine, settings, std::move(window), gl);
  emscripten_set_main_loop_arg(
      [](void* frames) {
        if (!static_cast<WindowedFrames*>(frames)->Step()) emscripten_cancel_main_loop();
      },
      run, 0, true);
  return 0;  // not reached: the page's frames go on after this returns to the browser
#else
  int result = 0;
  {
    WindowedFrames run(engine, settings, std::move(window), gl);
    while (run.Step()) run.WaitForNextFrame();
    result = run.Result();
    // GPU objects go while their context is still current.
    renderSystem->SetBackend(nullptr);
  }
  return result;
#endif
}

}  // namespace platform::app
