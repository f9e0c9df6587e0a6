#include "platform/render/FontLayout.h"

#include <algorithm>

#include "platform/render/Font.h"

namespace platform::render {

namespace {

constexpr float kSlack = 1e-3f;  // rounding allowance when checking that text fits

bool IsBreakSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x200B; }

// Right edge of the line's last non-blank glyph.
float LineWidth(const Font& font, const TextLayout& out, size_t begin, size_t end, float size) {
  float width = 0;
  for (size_t i = begin; i < end; ++i) {
    const PlacedGlyph& g = out.glyphs[i];
    const Glyph& glyph = font.GetGlyph(g.glyph);
    if (!IsBreakSpace(glyph.codepoint)) width = std::max(width, g.pen.x + glyph.advance * size);
  }
  return width;
}

constexpr size_t kGlyphRoom = 16;

}  // namespace

void LayOutText(const Font& font, std::string_view utf8, const TextLayoutSettings& s, TextLayout& out) {
  out.Clear();
  out.size = s.Size;
  if (!font.IsLoaded() || utf8.empty()) return;
  // Room for a few more glyphs than this text has (a byte per glyph at most),
  // so that a label whose text changes by a digit or a word reuses its storage.
  out.glyphs.reserve((utf8.size() / kGlyphRoom + 1) * kGlyphRoom);
  const float size = s.Size;
  const float boxWidth = s.BoxSize.x;

  // First pass: pen x per glyph within its line; y holds the line number.
  float x = 0;
  int line = 0;
  int previous = -1;
  size_t lineStart = 0;
  size_t breakAt = SIZE_MAX;  // index of the first glyph after the last space of the line
  for (size_t i = 0; i < utf8.size();) {
    const uint32_t cp = Font::NextCodepoint(utf8, i);
    if (cp == '\r') continue;
    if (cp == '\n') {
      ++line;
      x = 0;
      previous = -1;
      lineStart = out.glyphs.size();
      breakAt = SIZE_MAX;
      continue;
    }
    const int g = font.GlyphIndex(cp);
    const float advance = font.GetGlyph(g).advance * size;
    if (previous >= 0) x += font.Kerning(previous, g) * size;
    const bool blank = IsBreakSpace(cp);
    if (s.Wrap && !blank && x + advance > boxWidth + kSlack && out.glyphs.size() > lineStart) {
      // Move the current word to a new line, or break the word itself when it is the line's only one.
      const size_t from = breakAt != SIZE_MAX && breakAt > lineStart ? breakAt : out.glyphs.size();
      const float shift = from < out.glyphs.size() ? out.glyphs[from].pen.x : x;
      ++line;
      for (size_t k = from; k < out.glyphs.size(); ++k) {
        out.glyphs[k].pen.x -= shift;
        out.glyphs[k].pen.y = float(line);
      }
      x -= shift;
      if (from == out.glyphs.size()) x = 0;
      lineStart = from;
      breakAt = SIZE_MAX;
    }
    out.glyphs.push_back({g, {x, float(line)}});
    x += advance;
    previous = g;
    if (blank) breakAt = out.glyphs.size();
  }
  out.lineCount = line + 1;

  // Second pass: alignment and baselines.
  const float ascent = font.Ascent() * size, descent = font.Descent() * size;
  const float lineAdvance = font.LineHeight() * size * s.LineSpacing;
  out.height = ascent - descent + float(out.lineCount - 1) * lineAdvance;
  const float boxTop = s.BoxMin.y + s.BoxSize.y;
  float top = boxTop;
  if (s.Vertical == VerticalAlign::Middle) top = s.BoxMin.y + (s.BoxSize.y + out.height) * 0.5f;
  if (s.Vertical == VerticalAlign::Bottom) top = s.BoxMin.y + out.height;
  const float firstBaseline = top - ascent;

  size_t begin = 0;
  while (begin < out.glyphs.size()) {
    const float lineNumber = out.glyphs[begin].pen.y;
    size_t end = begin;
    while (end < out.glyphs.size() && out.glyphs[end].pen.y == lineNumber) ++end;
    const float width = LineWidth(font, out, begin, end, size);
    out.width = std::max(out.width, width);
    float offset = 0;
    if (s.Horizontal == HorizontalAlign::Center) offset = (boxWidth - width) * 0.5f;
    if (s.Horizontal == HorizontalAlign::Right) offset = boxWidth - width;
    const float baseline = firstBaseline - lineNumber * lineAdvance;
    for (size_t k = begin; k < end; ++k) {
      out.glyphs[k].pen.x += s.BoxMin.x + offset;
      out.glyphs[k].pen.y = baseline;
    }
    begin = end;
  }
  out.fits = out.width <= boxWidth + kSlack && out.height <= s.BoxSize.y + kSlack;
}

float LayOutTextBestFit(const Font& font, std::string_view utf8, TextLayoutSettings settings, float minSize,
                        float maxSize, TextLayout& out) {
  if (maxSize < minSize) std::swap(minSize, maxSize);
  settings.Size = maxSize;
  LayOutText(font, utf8, settings, out);
  if (out.fits) return maxSize;
  float lo = minSize, hi = maxSize;  // lo fits (or is the floor), hi does not
  while (hi - lo > 0.1f) {
    settings.Size = (lo + hi) * 0.5f;
    LayOutText(font, utf8, settings, out);
    (out.fits ? lo : hi) = settings.Size;
  }
  settings.Size = lo;
  LayOutText(font, utf8, settings, out);
  return lo;
}

}  // namespace platform::render
