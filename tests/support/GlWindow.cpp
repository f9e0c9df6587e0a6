/*
 * Gets a visual test its window and OpenGL backend, or the reason it has to skip. OpenGlWindow
 * opens the window first and builds the backend only if that worked; both steps report into the
 * one `skip` string. SaveSnapshot stands apart and stores what a test has drawn.
 */
#include "tests/support/GlWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/Png.h"

namespace testing_support {

std::unique_ptr<platform::app::Window> OpenTestWindow(int width, int height, std::string& error, int msaaSamples) {
  platform::app::WindowSettings settings;
  settings.width = width;
  settings.height = height;
  settings.resizable = false;
  settings.vsync = false;
  settings.msaaSamples = msaaSamples;
  auto window = platform::app::Window::Open(settings, error);
  if (!window) {
    error = "no window for the visual test (run under xvfb-run): " + error;
    return nullptr;
  }
  int drawableWidth = 0, drawableHeight = 0;
  window->DrawableSize(drawableWidth, drawableHeight);
  // On a scaled display the drawable can differ from the size asked for, and pixels read back
  // would then not match the test's dimensions. The window closes on this return.
  if (drawableWidth != width || drawableHeight != height) {
    error = "the window's drawable came out " + std::to_string(drawableWidth) + " x " + std::to_string(drawableHeight);
    return nullptr;
  }
  return window;
}

std::unique_ptr<platform::render::GlBackend> OpenGlBackend(std::string& error) {
  auto backend = std::make_unique<platform::render::GlBackend>();
  if (backend->Ok()) return backend;
  error = "the OpenGL backend cannot run here: " + backend->Error();
  return nullptr;
}

GlWindow OpenGlWindow(int width, int height, int msaaSamples) {
  GlWindow gl;
  gl.window = OpenTestWindow(width, height, gl.skip, msaaSamples);
  // A failed backend still leaves `window` set, so judge success by `backend` or `skip`, not by
  // `window`.
  if (gl.window) gl.backend = OpenGlBackend(gl.skip);
  return gl;
}

void SaveSnapshot(const char* folderVariable, const std::string& name, int width, int height,
                  const std::vector<uint8_t>& rgba) {
  const char* folder = std::getenv(folderVariable);
  if (!folder) return;
  std::string error;
  EXPECT_TRUE(platform::render::WritePng((std::filesystem::path(folder) / name).string(), width, height, rgba, error))
      << error;
}

}  // namespace testing_support
