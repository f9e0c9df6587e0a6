// Draws a Latin and a Cyrillic label through the OpenGL backend in a real
// window (under Xvfb on CI) and checks where their pixels appear. Skipped
// when no display or OpenGL 3.3 context can be had. Set
// HACKLANDS_UI_SNAPSHOT to a file name to keep the frame as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "tests/support/GlWindow.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using platform::ui::HorizontalAlign;
using platform::ui::TextLabel;
using platform::ui::UIRect;
using platform::ui::VerticalAlign;

constexpr int kWidth = 540, kHeight = 960;

struct Ink {
  int pixels = 0, minX = kWidth, maxX = -1, minY = kHeight, maxY = -1;  // y up from the bottom
};

// Pixels brighter than mid-grey inside [x0, x1) x [y0, y1), with y up.
Ink FindInk(const std::vector<uint8_t>& rgba, int x0, int y0, int x1, int y1, int channel) {
  Ink ink;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const size_t row = size_t(kHeight - 1 - y);  // read back rows start at the top
      if (rgba[(row * kWidth + size_t(x)) * 4 + size_t(channel)] < 128) continue;
      ++ink.pixels;
      ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
      ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
    }
  return ink;
}

TEST(TextVisualTest, LatinAndCyrillicTextIsDrawnWhereItsLabelsAre) {
  platform::render::Font font;
  if (!font.LoadFromFile(platform::render::Font::DefaultFontPath()))
    GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  auto gl = testing_support::OpenGlWindow(kWidth, kHeight, 0);
  if (!gl.skip.empty()) GTEST_SKIP() << gl.skip;
  std::string error;

  testing_support::HeadlessWorld world;
  world.engine.AddSystem<platform::ui::UISystem>();
  auto& renderer = world.engine.AddSystem<platform::render::RenderSystem>();
  renderer.SetBackend(std::move(gl.backend));
  renderer.SetScreenSize(kWidth, kHeight);
  auto& camera = world.Create("Camera").AddComponent<platform::render::Camera>();
  camera.SetBackgroundColor({0, 0, 0, 1});

  auto& root = world.Create("Canvas");
  root.AddComponent<UIRect>();
  root.AddComponent<platform::ui::Canvas>();
  // Red Latin text in the upper half, green Cyrillic text in the lower half: x 20..520.
  auto addLabel = [&](const char* text, float y, platform::core::Rgba color, HorizontalAlign align) {
    auto& object = world.Create(text, &root.GetTransform());
    auto& rect = object.AddComponent<UIRect>();
    rect.SizeDelta = {500, 120};
    rect.SetAnchoredPosition({0, y});
    auto& label = object.AddComponent<TextLabel>();
    label.SetFont(&font);
    label.SetFontSize(72);
    label.SetColor(color);
    label.SetText(text);
    label.SetAlignment(align, VerticalAlign::Middle);
  };
  addLabel("Hello!", 240, {1, 0, 0, 1}, HorizontalAlign::Left);     // y 660..780
  addLabel("Привет!", -240, {0, 1, 0, 1}, HorizontalAlign::Right);  // y 180..300
  world.Step();

  std::vector<uint8_t> rgba;
  platform::render::GlBackend::ReadPixels(kWidth, kHeight, rgba);
  ASSERT_EQ(rgba.size(), size_t(kWidth) * kHeight * 4);
  if (const char* snapshot = std::getenv("HACKLANDS_UI_SNAPSHOT"))
    platform::render::WritePng(snapshot, kWidth, kHeight, rgba, error);

  const Ink red = FindInk(rgba, 0, 480, kWidth, kHeight, 0);
  const Ink green = FindInk(rgba, 0, 0, kWidth, 480, 1);
  ASSERT_GT(red.pixels, 800);
  ASSERT_GT(green.pixels, 800);
  EXPECT_NEAR(red.minX, 20, 8);  // left-aligned in its rect
  // Right-aligned in its rect: the "!" ends its advance a little after its ink.
  EXPECT_LE(green.maxX, 520);
  EXPECT_GE(green.maxX, 496);
  EXPECT_GE(red.minY, 660);
  EXPECT_LE(red.maxY, 780);
  EXPECT_GE(green.minY, 180);
  EXPECT_LE(green.maxY, 300);
  // Upright glyphs: the Cyrillic "П" starts with a full-width bar at its top left.
  const Ink barTop = FindInk(rgba, green.minX, green.maxY - 3, green.minX + 30, green.maxY + 1, 1);
  EXPECT_GT(barTop.maxX - barTop.minX, 25);
  // No colour where no label is, and each colour stays in its half.
  EXPECT_EQ(FindInk(rgba, 0, 320, kWidth, 640, 0).pixels + FindInk(rgba, 0, 320, kWidth, 640, 1).pixels, 0);
  EXPECT_EQ(FindInk(rgba, 0, 0, kWidth, 480, 0).pixels, 0);
}

}  // namespace
