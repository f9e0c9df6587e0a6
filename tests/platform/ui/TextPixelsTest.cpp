// Draws labels in Latin and Cyrillic the way the overlay does (each quad
// filled with its colour times the atlas's alpha, sampled at the pixel's
// interpolated uv) into a screen-sized picture, and checks where ink lands.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/ui/TextLabel.h"
#include "tests/platform/ui/SharedFont.h"
#include "tests/platform/ui/UITestWorld.h"

namespace {

using platform::core::Vec2;
using platform::ui::HorizontalAlign;
using platform::ui::TextLabel;
using platform::ui::VerticalAlign;

struct Picture {
  int width, height;
  std::vector<float> ink;  // coverage per pixel, rows from the bottom
  float At(int x, int y) const { return ink[size_t(y) * size_t(width) + size_t(x)]; }
};

// Fills axis-aligned quads (text glyphs) with the texture's alpha.
Picture Rasterise(const std::vector<ui_test::RecordedQuad>& quads, int width, int height) {
  Picture p{width, height, std::vector<float>(size_t(width) * size_t(height), 0)};
  for (const auto& q : quads) {
    const Vec2 lo = q.v[0].position, hi = q.v[2].position;
    const Vec2 uvLo = q.v[0].uv, uvHi = q.v[2].uv;
    for (int y = std::max(0, int(lo.y)); y < std::min(height, int(hi.y) + 1); ++y)
      for (int x = std::max(0, int(lo.x)); x < std::min(width, int(hi.x) + 1); ++x) {
        const Vec2 c(float(x) + 0.5f, float(y) + 0.5f);
        if (c.x < lo.x || c.x > hi.x || c.y < lo.y || c.y > hi.y) continue;
        const Vec2 t = (c - lo) / (hi - lo);
        const Vec2 uv = uvLo + (uvHi - uvLo) * t;
        const int tx = std::min(q.texture->Width() - 1, int(uv.x * float(q.texture->Width())));
        const int ty = std::min(q.texture->Height() - 1, int(uv.y * float(q.texture->Height())));
        const float alpha = float(q.texture->GetPixel(tx, ty) >> 24) / 255.0f;
        float& dst = p.ink[size_t(y) * size_t(width) + size_t(x)];
        dst = std::max(dst, alpha * q.v[0].color.a);
      }
  }
  return p;
}

struct InkBox {
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, pixels = 0;
};
InkBox FindInk(const Picture& p, int x0, int y0, int x1, int y1) {
  InkBox box;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (p.At(x, y) > 0.5f) {
        box.minX = std::min(box.minX, x), box.maxX = std::max(box.maxX, x);
        box.minY = std::min(box.minY, y), box.maxY = std::max(box.maxY, y);
        ++box.pixels;
      }
  return box;
}

TEST(TextPixelsTest, LatinAndCyrillicLabelsInkTheirOwnPlaces) {
  if (!ui_test::SharedFont()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  ui_test::UITestWorld ui({540, 960});
  auto makeLabel = [&](const char* name, const char* text, float y, HorizontalAlign align) -> TextLabel& {
    auto& rect = ui.AddRect(name, {500, 100}, {0, y});
    auto& label = rect.Object().AddComponent<TextLabel>();
    label.SetFont(ui_test::MutableSharedFont());
    label.SetFontSize(48);
    label.SetText(text);
    label.SetAlignment(align, VerticalAlign::Middle);
    return label;
  };
  makeLabel("Latin", "Hello", 200, HorizontalAlign::Left);        // rect x 20..520, y 630..730
  makeLabel("Cyrillic", "Привет", -200, HorizontalAlign::Right);  // rect x 20..520, y 230..330
  ui.Frame();
  const Picture p = Rasterise(ui.sink.quads, 540, 960);

  const InkBox latin = FindInk(p, 0, 480, 540, 960);
  const InkBox cyrillic = FindInk(p, 0, 0, 540, 480);
  ASSERT_GT(latin.pixels, 300);
  ASSERT_GT(cyrillic.pixels, 300);
  // Left-aligned Latin starts at the rect's left edge; right-aligned Cyrillic ends at its right edge.
  EXPECT_NEAR(latin.minX, 20, 6);
  EXPECT_NEAR(cyrillic.maxX, 520, 6);
  // Both sit inside their rects, vertically centred (cap height of a 48 em is about 35 pixels).
  EXPECT_GE(latin.minY, 630);
  EXPECT_LE(latin.maxY, 730);
  EXPECT_NEAR((latin.minY + latin.maxY) / 2.0, 680, 12);
  EXPECT_GE(cyrillic.minY, 230);
  EXPECT_LE(cyrillic.maxY, 330);
  EXPECT_GT(latin.maxY - latin.minY, 28);
  // The glyphs are upright: the top bar of the "П" is inked across, its middle is open.
  const int pTop = cyrillic.maxY - 1;
  const int pLeft = cyrillic.minX;
  int topInk = 0;
  for (int x = pLeft; x < pLeft + 20; ++x) topInk += p.At(x, pTop) > 0.5f;
  EXPECT_GT(topInk, 15);
  EXPECT_LT(p.At(pLeft + 14, (cyrillic.minY + cyrillic.maxY) / 2), 0.5f);
  // Nothing is drawn between the two labels.
  EXPECT_EQ(FindInk(p, 0, 340, 540, 620).pixels, 0);
}

}  // namespace
