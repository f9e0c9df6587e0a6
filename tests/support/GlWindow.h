#pragma once
// The window and GPU backend a visual test draws with. Tests skip when the
// machine has neither (run them under xvfb-run).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Window.h"
#include "platform/render/gl/GlBackend.h"

namespace testing_support {

// A fixed window of `width` x `height` pixels without vsync, its drawable of
// exactly that size. Null with `error` when there is no display, no OpenGL 3.3
// context, or the drawable came out another size.
std::unique_ptr<platform::app::Window> OpenTestWindow(int width, int height, std::string& error,
                                                      int msaaSamples = platform::app::WindowSettings{}.msaaSamples);
// A GPU backend on the current context; null with `error` when it cannot run.
std::unique_ptr<platform::render::GlBackend> OpenGlBackend(std::string& error);

// Both at once; `skip` says why a test cannot draw (empty when it can).
struct GlWindow {
  std::unique_ptr<platform::app::Window> window;
  std::unique_ptr<platform::render::GlBackend> backend;
  std::string skip;
};
GlWindow OpenGlWindow(int width, int height, int msaaSamples = platform::app::WindowSettings{}.msaaSamples);

// Writes the read-back `rgba` as the PNG `name` into the folder the
// environment variable `folderVariable` names; nothing when it is not set.
void SaveSnapshot(const char* folderVariable, const std::string& name, int width, int height,
                  const std::vector<uint8_t>& rgba);

}  // namespace testing_support
