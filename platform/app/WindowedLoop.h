#pragma once
// Runs the engine in a window: each frame pumps the window's events into the
// input layer, runs the engine's frame with the real time it lasted, presents
// it and waits out the target frame rate. Ends when the window closes or the
// engine asks to quit. The engine's screen is the window's drawable, unless a
// replay sets it to the size it was recorded at: the GL backend then shows it
// scaled to fit the window. While the window is hidden (minimised) it runs no
// frames and sleeps; while it is out of front the audio is silent. A screenshot run draws a fixed number of frames with
// a fixed step (so the picture repeats) and writes the last one as a PNG.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/app/Window.h"

namespace platform::scene {
class Engine;
}

namespace platform::app {

struct WindowedSettings {
  WindowSettings window;
  int64_t frames = 0;          // 0: until the window closes or the engine quits
  std::string screenshotPath;  // non-empty: write the last frame here and stop
  // Longest real time handed to one frame, so a stall (a dragged window, a
  // breakpoint) does not become a burst of catch-up physics.
  double maxFrameSeconds = 0.25;
  // Optional: the duration each frame runs with, given the measured one (a replay returns its recorded ones).
  std::function<double(double measured)> frameSecondsOf;
};

// The program's exit code: 0, 3 when no window or GL context can be had, 4
// when the screenshot cannot be written. Failures are said in one line on stderr.
int RunWindowed(scene::Engine& engine, const WindowedSettings& settings);

// Parses "WxH" (both 1..16384); false when it is not of that form.
bool ParseWindowSize(const std::string& text, int& width, int& height);

}  // namespace platform::app
