#pragma once
// A font baked at start into glyph atlases with stb_truetype: one coverage
// bitmap per tier size (small, medium, large), so text drawn at any size is
// sampled from an atlas at most about twice its size and stays crisp. Every
// glyph of the game's seven languages is baked: Basic Latin, Latin-1, Latin
// Extended-A, Cyrillic and the punctuation, arrows and signs texts use.
//
// Units: font sizes are em sizes (a size-36 label has a 36-unit em). Glyph
// boxes and advances are kept in em fractions, so laying text out at a size
// is a multiplication; y goes up from the baseline.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/DataAsset.h"

namespace platform::render {

class Texture;

struct FontBakeSettings {
  // Em sizes in pixels of the baked tiers, ascending.
  std::vector<float> TierSizes{24, 48, 96};
  // Empty pixels around each glyph in the atlas, against bleeding when sampled.
  int Padding = 2;
  // Extra code points to bake besides the standard set.
  std::vector<uint32_t> ExtraCodepoints;
};

// One glyph's box and texture coordinates in one tier.
struct GlyphTile {
  core::Vec2 boxMin{0}, boxMax{0};  // em fractions relative to the pen on the baseline, y up
  core::Vec2 uvMin{0}, uvMax{0};    // uv at boxMin and at boxMax (v = 0 is the atlas's first row)
};

struct Glyph {
  uint32_t codepoint = 0;
  int fontGlyph = 0;     // glyph index in the font file
  float advance = 0;     // em fractions
  bool visible = false;  // false for blanks (space and the like)
};

class Font : public scene::DataAsset {
 public:
  Font();
  ~Font() override;

  // Bakes from a TrueType file; false with a one-line message when it cannot
  // (the font then draws nothing and measures zero).
  bool LoadFromFile(const std::string& path, const FontBakeSettings& settings = {});
  bool LoadFromMemory(std::vector<uint8_t> ttf, const FontBakeSettings& settings = {});
  bool IsLoaded() const { return !glyphs_.empty(); }

  // Path of the game's regular or bold face: the system's standard font
  // folder, or the copy the game ships in assets/fonts when that is missing.
  static std::string DefaultFontPath(bool bold = false);

  // Index of the code point's glyph, of '?' when it is not baked, -1 when nothing is loaded.
  int GlyphIndex(uint32_t codepoint) const;
  bool HasGlyph(uint32_t codepoint) const;
  const Glyph& GetGlyph(int index) const { return glyphs_[size_t(index)]; }
  size_t GlyphCount() const { return glyphs_.size(); }
  // Kerning between two glyphs (indices as above), in em fractions.
  float Kerning(int leftIndex, int rightIndex) const;

  // Vertical metrics in em fractions: ascent above the baseline (positive),
  // descent below it (negative), and the natural distance between baselines.
  float Ascent() const { return ascent_; }
  float Descent() const { return descent_; }
  float LineHeight() const { return lineHeight_; }

  // The tier to sample for text whose em is `pixelSize` pixels on screen: the
  // smallest tier at least that large, else the largest.
  int TierFor(float pixelSize) const;
  int TierCount() const { return int(tiers_.size()); }
  float TierSize(int tier) const { return tiers_[size_t(tier)].size; }
  const GlyphTile& Tile(int tier, int glyphIndex) const { return tiers_[size_t(tier)].tiles[size_t(glyphIndex)]; }
  // A tier's atlas: white RGB with the coverage in alpha.
  const Texture* Atlas(int tier) const { return tiers_[size_t(tier)].atlas.get(); }
  int AtlasWidth(int tier) const { return tiers_[size_t(tier)].width; }
  int AtlasHeight(int tier) const { return tiers_[size_t(tier)].height; }

  // Width of the widest line of `utf8` at `size`, kerning included; lines break at '\n'.
  float MeasureWidth(std::string_view utf8, float size) const;

  // Decodes the code point at byte `i` and moves `i` past it; malformed bytes give U+FFFD.
  static uint32_t NextCodepoint(std::string_view utf8, size_t& i);

 private:
  struct Tier {
    float size = 0;
    int width = 0, height = 0;
    std::vector<GlyphTile> tiles;  // one per glyph, same order as glyphs_
    std::shared_ptr<Texture> atlas;
  };
  struct FontFile;

  bool Bake(const FontBakeSettings& settings);

  std::vector<uint8_t> ttf_;
  std::unique_ptr<FontFile> file_;
  std::vector<Glyph> glyphs_;  // sorted by code point
  std::vector<Tier> tiers_;
  int fallback_ = -1;
  float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
};

}  // namespace platform::render
