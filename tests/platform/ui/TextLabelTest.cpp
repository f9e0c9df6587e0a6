#include <gtest/gtest.h>

#include <string>

#include "platform/render/FontLayout.h"
#include "platform/render/FontMaterial.h"
#include "platform/ui/TextLabel.h"
#include "tests/platform/ui/SharedFont.h"
#include "tests/platform/ui/UITestWorld.h"

namespace {

using platform::core::Vec2;
using platform::render::Font;
using platform::render::HorizontalAlign;
using platform::render::LayOutText;
using platform::render::LayOutTextBestFit;
using platform::render::TextLayout;
using platform::render::TextLayoutSettings;
using platform::render::VerticalAlign;
using platform::ui::TextLabel;

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = ui_test::SharedFont();
    if (!font_) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  }
  // The glyphs of each line, as text.
  std::vector<std::string> Lines(const TextLayout& layout) const {
    std::vector<std::string> lines;
    float y = 1e9f;
    for (const auto& g : layout.glyphs) {
      if (g.pen.y != y) lines.emplace_back(), y = g.pen.y;
      lines.back() += char(font_->GetGlyph(g.glyph).codepoint);
    }
    return lines;
  }
  const Font* font_ = nullptr;
};

TEST_F(TextLayoutTest, WrapsAtSpacesBreaksLongWordsAndHonoursNewlines) {
  const float size = 20;
  // Digits share one advance, so a box six digits wide holds exactly six.
  const float wordWidth = font_->MeasureWidth("0000", size);
  TextLayoutSettings s;
  s.Size = size;
  s.BoxSize = {font_->MeasureWidth("000000", size) + 0.5f, 500};
  struct Case {
    std::string text;
    bool wrap;
    std::vector<std::string> lines;
  } cases[] = {
      {"0000 0000", true, {"0000 ", "0000"}},
      {"0000 0000", false, {"0000 0000"}},
      {"000000000000", true, {"000000", "000000"}},
      {"00 00 000", true, {"00 00 ", "000"}},
      {"01\n23", false, {"01", "23"}},
      {"01\n\n23", true, {"01", "23"}},  // the empty line still takes its place below
  };
  TextLayout layout;
  for (const Case& c : cases) {
    s.Wrap = c.wrap;
    LayOutText(*font_, c.text, s, layout);
    EXPECT_EQ(Lines(layout), c.lines) << c.text;
  }
  LayOutText(*font_, "01\n\n23", s, layout);
  EXPECT_EQ(layout.lineCount, 3);
  EXPECT_NEAR(layout.glyphs[0].pen.y - layout.glyphs[2].pen.y, 2 * font_->LineHeight() * size, 1e-3f);
  s.Wrap = true;
  LayOutText(*font_, "0000 0000", s, layout);
  EXPECT_NEAR(layout.width, wordWidth, 1e-3f);  // the trailing space does not count
  EXPECT_TRUE(layout.fits);
}

TEST_F(TextLayoutTest, AlignsLinesInTheBox) {
  TextLayoutSettings s;
  s.Size = 30;
  s.BoxMin = {100, 200};
  s.BoxSize = {400, 300};
  s.Wrap = false;
  const float width = font_->MeasureWidth("Hi", s.Size);
  const float ascent = font_->Ascent() * s.Size, descent = font_->Descent() * s.Size;
  struct Case {
    HorizontalAlign h;
    VerticalAlign v;
    float x, baseline;
  } cases[] = {
      {HorizontalAlign::Left, VerticalAlign::Top, 100, 500 - ascent},
      {HorizontalAlign::Right, VerticalAlign::Bottom, 500 - width, 200 - descent},
      {HorizontalAlign::Center, VerticalAlign::Middle, 300 - width / 2, 350 + (ascent - descent) / 2 - ascent},
  };
  TextLayout layout;
  for (const Case& c : cases) {
    s.Horizontal = c.h;
    s.Vertical = c.v;
    LayOutText(*font_, "Hi", s, layout);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_NEAR(layout.glyphs[0].pen.x, c.x, 1e-3f);
    EXPECT_NEAR(layout.glyphs[0].pen.y, c.baseline, 1e-3f);
  }
}

TEST_F(TextLayoutTest, BestFitShrinksLongTextsAndKeepsShortOnesAtTheirLargest) {
  TextLayoutSettings s;
  s.BoxSize = {300, 80};
  TextLayout layout;
  // A long Russian and a long German text must shrink into the box.
  for (const char* text : {"Начать новую игру в режиме клоуна", "Hintergrundmusik ausschalten und fortfahren"}) {
    const float size = LayOutTextBestFit(*font_, text, s, 10, 72, layout);
    EXPECT_LT(size, 72) << text;
    EXPECT_GT(size, 10) << text;
    EXPECT_TRUE(layout.fits) << text;
    EXPECT_FLOAT_EQ(layout.size, size);
    // A tenth larger no longer fits.
    TextLayout larger;
    s.Size = size + 0.2f;
    LayOutText(*font_, text, s, larger);
    EXPECT_FALSE(larger.fits) << text;
  }
  EXPECT_FLOAT_EQ(LayOutTextBestFit(*font_, "OK", s, 10, 40, layout), 40);
  // Nothing fits a box too small: the smallest size is used and the overflow reported.
  s.BoxSize = {5, 5};
  EXPECT_FLOAT_EQ(LayOutTextBestFit(*font_, "Overflow", s, 10, 40, layout), 10);
  EXPECT_FALSE(layout.fits);
}

TEST_F(TextLayoutTest, LabelDrawsItsGlyphsInsideItsRectWithColourOutlineAndAlpha) {
  ui_test::UITestWorld ui;
  auto& rect = ui.AddRect("Label", {400, 100});
  auto& label = rect.Object().AddComponent<TextLabel>();
  label.SetFont(ui_test::MutableSharedFont());
  label.SetText("Счёт: 42");
  label.SetFontSize(40);
  label.SetColor({1, 0, 0, 1});
  label.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
  ui.Frame();
  // Seven inked glyphs (the space draws nothing), inside the rect's 70..470 x 430..530 on screen.
  ASSERT_EQ(ui.sink.quads.size(), 7u);
  for (const auto& q : ui.sink.quads) {
    EXPECT_EQ(q.texture, font_->Atlas(font_->TierFor(40)));
    for (const auto& v : q.v) {
      EXPECT_GT(v.position.x, 70);
      EXPECT_LT(v.position.x, 470);
      EXPECT_GT(v.position.y, 430);
      EXPECT_LT(v.position.y, 530);
      EXPECT_EQ(v.color, platform::core::Rgba(1, 0, 0, 1));
    }
  }
  // An outline draws eight passes under the face; alpha reaches every pass; alpha 0 draws nothing.
  auto& material = ui.world.engine.Assets().Create<platform::render::FontMaterial>("Outlined");
  material.OutlineWidth = 0.05f;
  label.SetFontMaterial(&material);
  label.SetAlpha(0.5f);
  ui.Draw();
  ASSERT_EQ(ui.sink.quads.size(), 63u);
  EXPECT_EQ(ui.sink.quads.front().v[0].color, platform::core::Rgba(0, 0, 0, 0.5f));
  EXPECT_EQ(ui.sink.quads.back().v[0].color, platform::core::Rgba(1, 0, 0, 0.5f));
  label.SetAlpha(0);
  ui.Draw();
  EXPECT_TRUE(ui.sink.quads.empty());
  // A disabled label or one on an inactive object draws nothing.
  label.SetAlpha(1);
  label.SetEnabled(false);
  ui.Frame();
  EXPECT_TRUE(ui.sink.quads.empty());
}

TEST_F(TextLayoutTest, LabelRelaysOutOnlyWhenTextSizeOrRectChange) {
  ui_test::UITestWorld ui;
  auto& rect = ui.AddRect("Label", {200, 50});
  auto& label = rect.Object().AddComponent<TextLabel>();
  label.SetFont(ui_test::MutableSharedFont());
  label.SetAutoSize(true, 8, 60);
  label.SetText("Kopfschuss!");
  ui.Frame();
  const float fitted = label.DrawnFontSize();
  EXPECT_LT(fitted, 60);
  EXPECT_TRUE(label.GetLayout().fits);
  rect.SetSize({400, 50});  // a wider rect lets the text grow (up to the height)
  ui.Frame();
  EXPECT_GT(label.DrawnFontSize(), fitted);
  label.SetAutoSize(false);
  label.SetFontSize(12);
  EXPECT_FLOAT_EQ(label.DrawnFontSize(), 12);
  // Without a font the label draws nothing and does not fail.
  label.SetFont(nullptr);
  ui.Draw();
  EXPECT_TRUE(ui.sink.quads.empty());
}

}  // namespace
