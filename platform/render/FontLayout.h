#pragma once
// Lays text out in a box: UTF-8 in, one pen position per glyph out, with
// kerning, forced breaks at '\n', word wrapping (long words break between
// letters), line spacing and alignment. Units are those of the box; y up.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform::render {

class Font;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextLayoutSettings {
  float Size = 36;        // em size
  float LineSpacing = 1;  // multiplies the font's natural line height
  HorizontalAlign Horizontal = HorizontalAlign::Left;
  VerticalAlign Vertical = VerticalAlign::Top;
  bool Wrap = true;
  core::Vec2 BoxMin{0, 0};
  core::Vec2 BoxSize{200, 50};
};

struct PlacedGlyph {
  int glyph = 0;         // index into the font's glyphs
  core::Vec2 pen{0, 0};  // baseline origin
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // blanks included; drawing skips them
  int lineCount = 0;
  float width = 0;   // widest line
  float height = 0;  // from the first line's ascent to the last line's descent
  float size = 0;    // em size used
  bool fits = true;  // the text lies within the box

  void Clear() {
    glyphs.clear();
    lineCount = 0;
    width = height = size = 0;
    fits = true;
  }
};

// Lays `utf8` out with `font`; reuses `out`'s storage.
void LayOutText(const Font& font, std::string_view utf8, const TextLayoutSettings& settings, TextLayout& out);

// The largest size in [minSize, maxSize] at which the text fits the box (to a
// tenth of a unit), or minSize when none does; `out` holds that layout.
float LayOutTextBestFit(const Font& font, std::string_view utf8, TextLayoutSettings settings, float minSize,
                        float maxSize, TextLayout& out);

}  // namespace platform::render
