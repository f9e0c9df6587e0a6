/*
 * Checks glyph baking, text measuring, loading failures and UTF-8 decoding of the font class. The
 * first two tests read one font that is baked once and shared, so they take it as const and skip
 * when it is not installed. The last two need no installed font: one loads bad input into fonts of
 * its own, the other calls the static decoder directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"
#include "tests/platform/ui/SharedFont.h"

namespace {

using platform::render::Font;

TEST(FontTest, BakesEveryGlyphTheSevenLanguagesUse) {
  const Font* font = ui_test::SharedFont();
  if (!font) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  const std::string sample = "Hello ÀÉÎÕÜ àéîõü ßñçœŒ ÄÖÜäöü ĳĲ ¡¿ Привет ЁёЙйЪъ × ← → … „“ «» € – —";
  // The loop has no step of its own: NextCodepoint takes i by reference and moves it past the
  // bytes it read, two for "À".
  for (size_t i = 0; i < sample.size();) {
    const uint32_t cp = Font::NextCodepoint(sample, i);
    EXPECT_TRUE(font->HasGlyph(cp)) << "U+" << std::hex << cp;
  }
  // A code point that is not baked draws as '?'.
  EXPECT_FALSE(font->HasGlyph(0x4E2D));
  // In a loaded font an unknown code point maps to the index of '?', not to -1; -1 is what an
  // empty font returns.
  EXPECT_EQ(font->GetGlyph(font->GlyphIndex(0x4E2D)).codepoint, uint32_t('?'));
  // Tiers ascend and the largest is picked beyond it.
  ASSERT_EQ(font->TierCount(), 3);
  EXPECT_EQ(font->TierFor(10), 0);
  EXPECT_EQ(font->TierFor(30), 1);
  EXPECT_EQ(font->TierFor(500), 2);
  // Each glyph's tile covers inked atlas pixels.
  const int tier = 1, glyph = font->GlyphIndex(0x416);  // Cyrillic Zhe
  const auto& tile = font->Tile(tier, glyph);
  // The middle of the uv range times the atlas size gives the texel at the tile's centre, where
  // Zhe has its vertical stem.
  const int x = int((tile.uvMin.x + tile.uvMax.x) * 0.5f * float(font->AtlasWidth(tier)));
  const int y = int((tile.uvMin.y + tile.uvMax.y) * 0.5f * float(font->AtlasHeight(tier)));
  ASSERT_NE(font->Atlas(tier), nullptr);
  EXPECT_GT(font->Atlas(tier)->GetPixel(x, y) >> 24, 128u);  // alpha holds the coverage
  EXPECT_GT(tile.boxMax.y, 0.5f);                            // capital height above the baseline, in em
}

TEST(FontTest, MeasuresWithKerningAndLineBreaks) {
  const Font* font = ui_test::SharedFont();
  if (!font) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  const float w = font->MeasureWidth("AV", 100);
  const float a = font->MeasureWidth("A", 100), v = font->MeasureWidth("V", 100);
  EXPECT_LT(w, a + v);  // the pair is kerned closer
  // The width is that of the widest line, so the shorter "A" after the break adds nothing.
  EXPECT_FLOAT_EQ(font->MeasureWidth("AV\nA", 100), w);
  EXPECT_FLOAT_EQ(font->MeasureWidth("A", 50) * 2, a);
  EXPECT_EQ(font->MeasureWidth("", 100), 0);
  EXPECT_GT(font->LineHeight(), font->Ascent() - font->Descent() - 1e-4f);
}

TEST(FontTest, MissingOrDamagedFileGivesAMessageAndAnEmptyFont) {
  std::string logged;
  // The sink captures the local string by reference, so the previous sink must be put back before
  // this test returns.
  auto previous = platform::core::Log::SetSink([&](std::string_view line) { logged += std::string(line) + "\n"; });
  Font missing;
  EXPECT_FALSE(missing.LoadFromFile("no/such/font.ttf"));
  Font damaged;
  EXPECT_FALSE(damaged.LoadFromMemory({1, 2, 3, 4, 5, 6, 7, 8}));
  platform::core::Log::SetSink(previous);
  EXPECT_NE(logged.find("no/such/font.ttf"), std::string::npos);
  EXPECT_FALSE(missing.IsLoaded());
  EXPECT_FALSE(damaged.IsLoaded());
  EXPECT_EQ(missing.GlyphIndex('A'), -1);
  EXPECT_EQ(missing.MeasureWidth("Hello", 20), 0);
}

TEST(FontTest, DecodesUtf8AndReplacesMalformedBytes) {
  // Malformed input yields U+FFFD per bad sequence, not per byte: C0 AF gives one. After E2 the
  // byte 28 is no continuation, so it is decoded again as '(' and the stray A1 gives a second
  // U+FFFD.
  const struct {
    std::string bytes;
    std::vector<uint32_t> expected;
  } cases[] = {
      {"Az", {'A', 'z'}},
      {"\xC3\xA9\xD0\x96", {0xE9, 0x416}},                  // two-byte sequences
      {"\xE2\x86\x92\xF0\x9F\x98\x80", {0x2192, 0x1F600}},  // three and four bytes
      {"\xC3", {0xFFFD}},                                   // cut short
      {"\xC0\xAF", {0xFFFD}},                               // overlong
      {"\xFF"
       "A",
       {0xFFFD, 'A'}},                           // not a lead byte
      {"\xE2\x28\xA1", {0xFFFD, 0x28, 0xFFFD}},  // a continuation missing
  };
  for (const auto& c : cases) {
    std::vector<uint32_t> got;
    // This ends only because the decoder moves i forward on malformed bytes too.
    for (size_t i = 0; i < c.bytes.size();) got.push_back(Font::NextCodepoint(c.bytes, i));
    EXPECT_EQ(got, c.expected) << c.bytes;
  }
}

}  // namespace
