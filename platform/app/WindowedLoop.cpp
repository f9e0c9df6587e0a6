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
  renderSystem->SetBackend(std::move(backend));
  input::Input* input = engine.Get<input::Input>();
  if (input) {
    input->SetMousePresent(true);
    input->SetTouchSupported(Window::TouchSupported());
  }

  audio::AudioSystem* audio = engine.Get<audio::AudioSystem>();

  const bool screenshot = !settings.screenshotPath.empty();
  const int64_t frames = screenshot && settings.frames < 1 ? 1 : settings.frames;
  int result = 0;
  Clock::time_point last = Clock::now();
  for (int64_t frame = 0; frames == 0 || frame < frames;) {
    if (!window->PumpEvents(input)) break;
    if (audio) audio->SetInBackground(!window->InFront());
    // A hidden window draws nothing and runs no frames: the game stands still
    // until it is shown again, and the time away does not count as a frame.
    if (!window->Visible() && !screenshot) {
      window->WaitForEvents(kHiddenWaitMs);
      last = Clock::now();
      continue;
    }
    int width = 0, height = 0;
    window->DrawableSize(width, height);
    renderSystem->SetScreenSize(width, height);

    const Clock::time_point now = Clock::now();
    double seconds = std::chrono::duration<double>(now - last).count();
    last = now;
    if (screenshot) seconds = 1.0 / 60.0;
    if (seconds > settings.maxFrameSeconds) seconds = settings.maxFrameSeconds;
    engine.RunFrame(settings.frameSecondsOf ? settings.frameSecondsOf(seconds) : seconds);
    ++frame;

    if (screenshot && frame == frames) {
      if (!WriteScreenshot(settings.screenshotPath, width, height)) result = 4;
      break;
    }
    window->Present();
    if (engine.QuitRequested()) break;
    const int fps = engine.Time().TargetFrameRate();
    if (fps > 0 && !screenshot) std::this_thread::sleep_until(now + std::chrono::duration<double>(1.0 / fps));
  }
  // GPU objects go while their context is still current.
  renderSystem->SetBackend(nullptr);
  return result;
}

}  // namespace platform::app
