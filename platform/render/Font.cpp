/*
 * Turns TrueType data into glyph metrics and one texture atlas per size tier, then answers layout
 * queries from them. LoadFromFile() hands its bytes to LoadFromMemory(), which checks the tables,
 * starts stb_truetype and runs Bake(). Metrics are held in ems, independent of the tiers, and
 * scaled by the size asked for. An index into glyphs_ also addresses the tiles of each tier, so
 * the two must keep the same order.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace platform::render {

// stbtt_fontinfo points into the font's bytes instead of copying them, so ttf_ must stay unchanged
// for as long as this is in use.
struct Font::FontFile {
  stbtt_fontinfo info{};
};

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// The code points the seven languages' texts use.
std::vector<uint32_t> StandardCodepoints() {
  std::vector<uint32_t> cps;
  auto range = [&](uint32_t first, uint32_t last) {
    for (uint32_t c = first; c <= last; ++c) cps.push_back(c);
  };
  range(0x20, 0x7E);    // Basic Latin
  range(0xA0, 0xFF);    // Latin-1 Supplement (French, German, Spanish, Dutch, Italian; the multiplication sign)
  range(0x100, 0x17F);  // Latin Extended-A
  range(0x400, 0x4FF);  // Cyrillic
  for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Au, 0x201Cu, 0x201Du, 0x201Eu, 0x2022u, 0x2026u, 0x2039u,
                     0x203Au, 0x20ACu, 0x2116u, 0x2122u, 0x2190u, 0x2191u, 0x2192u, 0x2193u, 0x2212u, 0x2713u, 0x2715u})
    cps.push_back(c);
  return cps;
}

// Reads a big-endian number of up to four bytes: 0x01 0x02 gives 258. The caller makes sure that
// the bytes exist.
uint32_t ReadBig(const std::vector<uint8_t>& d, size_t at, int bytes) {
  uint32_t v = 0;
  for (int k = 0; k < bytes; ++k) v = (v << 8) | d[at + size_t(k)];
  return v;
}

// stb_truetype trusts the file: check that the table directory and every
// table lie within the bytes before handing them over.
bool TablesFit(const std::vector<uint8_t>& d) {
  if (d.size() < 12) return false;
  const size_t tables = ReadBig(d, 4, 2);
  if (12 + tables * 16 > d.size()) return false;
  for (size_t t = 0; t < tables; ++t) {
    // Held in 64 bits so that the sum cannot wrap: offset 0xFFFFFFF0 plus length 0x20 would come
    // to 0x10 in 32 bits and pass the test.
    const uint64_t offset = ReadBig(d, 12 + t * 16 + 8, 4), length = ReadBig(d, 12 + t * 16 + 12, 4);
    if (offset + length > d.size()) return false;
  }
  return true;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !out.empty();
}

}  // namespace

Font::Font() = default;
Font::~Font() = default;

std::string Font::DefaultFontPath(bool bold) {
  const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path system = fs::path("/usr/share/fonts/truetype/dejavu") / name;
  const fs::path shipped = fs::path("assets/fonts") / name;
  // The system font wins when present, and its path is also returned when neither file exists. The
  // shipped path is relative to the working directory. Passing ec keeps a failed lookup from
  // throwing.
  return fs::exists(system, ec) || !fs::exists(shipped, ec) ? system.string() : shipped.string();
}

bool Font::LoadFromFile(const std::string& path, const FontBakeSettings& settings) {
  std::vector<uint8_t> bytes;
  if (!ReadFile(path, bytes)) {
    core::Log::Warn("Font: cannot read " + path + " (install fonts-dejavu-core); text will not be drawn");
    return false;
  }
  return LoadFromMemory(std::move(bytes), settings);
}

// Drops the previous font first, so a failed load leaves no glyphs or tiers: GlyphIndex() then
// gives -1, and MeasureWidth() gives 0.
bool Font::LoadFromMemory(std::vector<uint8_t> ttf, const FontBakeSettings& settings) {
  glyphs_.clear();
  tiers_.clear();
  fallback_ = -1;
  ttf_ = std::move(ttf);
  file_ = std::make_unique<FontFile>();
  const int offset = TablesFit(ttf_) ? stbtt_GetFontOffsetForIndex(ttf_.data(), 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&file_->info, ttf_.data(), offset)) {
    core::Log::Warn("Font: " + Name() + " is not a TrueType font; text will not be drawn");
    file_.reset();
    ttf_.clear();
    return false;
  }
  if (!Bake(settings)) {
    glyphs_.clear();
    tiers_.clear();
    return false;
  }
  return true;
}

bool Font::Bake(const FontBakeSettings& settings) {
  const stbtt_fontinfo& info = file_->info;
  // One pixel per em makes this factor 1 / units per em, which turns font units into ems.
  const float unitsToEm = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  ascent_ = float(ascent) * unitsToEm;
  descent_ = float(descent) * unitsToEm;
  // Descent is negative below the baseline, so subtracting it adds its depth: 1900, -480 and no
  // gap in a 2048 unit em give about 1.16 em.
  lineHeight_ = float(ascent - descent + lineGap) * unitsToEm;

  std::vector<uint32_t> codepoints = StandardCodepoints();
  codepoints.insert(codepoints.end(), settings.ExtraCodepoints.begin(), settings.ExtraCodepoints.end());
  // GlyphIndex() searches by bisection, so the code points must be in ascending order; duplicates,
  // such as an extra one already in the standard set, would bake the same glyph twice.
  std::sort(codepoints.begin(), codepoints.end());
  codepoints.erase(std::unique(codepoints.begin(), codepoints.end()), codepoints.end());

  int missing = 0;
  for (uint32_t cp : codepoints) {
    const int g = stbtt_FindGlyphIndex(&info, int(cp));
    // Index 0 is the font's missing-glyph shape. The space is kept even then, so glyphs_ is not
    // left empty.
    if (g == 0 && cp != 0x20) {
      ++missing;
      continue;
    }
    Glyph glyph;
    glyph.codepoint = cp;
    glyph.fontGlyph = g;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, g, &advance, &bearing);
    glyph.advance = float(advance) * unitsToEm;
    glyph.visible = !stbtt_IsGlyphEmpty(&info, g);
    glyphs_.push_back(glyph);
  }
  if (missing > 0)
    core::Log::Warn("Font: " + Name() + " lacks " + std::to_string(missing) + " glyphs; they are drawn as '?'");
  fallback_ = GlyphIndex('?');
  // Without a '?' in the font, the first glyph stands in.
  if (fallback_ < 0 || glyphs_[size_t(fallback_)].codepoint != '?') fallback_ = 0;

  const int pad = std::max(settings.Padding, 1);
  for (float tierSize : settings.TierSizes) {
    if (tierSize <= 0) continue;
    Tier tier;
    tier.size = tierSize;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, tierSize);
    std::vector<stbrp_rect> rects(glyphs_.size());
    std::vector<std::array<int, 4>> boxes(glyphs_.size());  // bitmap box x0, y0, x1, y1 (y down)
    for (size_t i = 0; i < glyphs_.size(); ++i) {
      auto& b = boxes[i];
      stbtt_GetGlyphBitmapBox(&info, glyphs_[i].fontGlyph, scale, scale, &b[0], &b[1], &b[2], &b[3]);
      const bool empty = !glyphs_[i].visible || b[2] <= b[0] || b[3] <= b[1];
      if (empty) b = {0, 0, 0, 0};
      rects[i].id = int(i);
      // Padding is added once per glyph here and once to the whole atlas by the smaller packing
      // target below. As each bitmap is drawn pad pixels in from its rectangle's corner, at least
      // pad empty pixels lie between neighbours and along every edge.
      rects[i].w = empty ? 0 : stbrp_coord(b[2] - b[0] + pad);
      rects[i].h = empty ? 0 : stbrp_coord(b[3] - b[1] + pad);
    }
    // Grow the atlas until every glyph fits; packing is cheap, rasterising happens once.
    bool packedAll = false;
    // The smaller side doubles, width first on a tie: 256 x 256, 512 x 256, 512 x 512, up to 8192
    // x 8192.
    for (int w = 256, h = 256; w <= 8192 && h <= 8192; (w <= h ? w : h) *= 2) {
      std::vector<stbrp_node> nodes(static_cast<size_t>(w));
      stbrp_context ctx;
      stbrp_init_target(&ctx, w - pad, h - pad, nodes.data(), int(nodes.size()));
      if (stbrp_pack_rects(&ctx, rects.data(), int(rects.size()))) {
        tier.width = w;
        tier.height = h;
        packedAll = true;
        break;
      }
    }
    if (!packedAll) {
      core::Log::Warn("Font: " + Name() + " does not fit an 8192 x 8192 atlas at size " +
                      std::to_string(int(tierSize)));
      return false;
    }
    std::vector<uint8_t> coverage(size_t(tier.width) * size_t(tier.height), 0);
    tier.tiles.resize(glyphs_.size());
    for (size_t i = 0; i < glyphs_.size(); ++i) {
      const auto& b = boxes[i];
      const int bw = b[2] - b[0], bh = b[3] - b[1];
      const int x = rects[i].x + pad, y = rects[i].y + pad;
      if (bw > 0 && bh > 0)
        stbtt_MakeGlyphBitmap(&info, coverage.data() + size_t(y) * size_t(tier.width) + size_t(x), bw, bh, tier.width,
                              scale, scale, glyphs_[i].fontGlyph);
      GlyphTile& t = tier.tiles[i];
      // Bitmap rows go down from the glyph's top; the box is y-up from the baseline.
      t.boxMin = {float(b[0]) / tierSize, -float(b[3]) / tierSize};
      // At tier size 32, a bitmap box of x 2 to 18 and y -24 to 0 becomes (0.0625, 0) to (0.5625,
      // 0.75) em. The v coordinates are swapped to match: uvMin takes the bitmap's bottom row.
      t.boxMax = {float(b[2]) / tierSize, -float(b[1]) / tierSize};
      t.uvMin = {float(x) / float(tier.width), float(y + bh) / float(tier.height)};
      t.uvMax = {float(x + bw) / float(tier.width), float(y) / float(tier.height)};
    }
    // Every texel is white and coverage goes into alpha alone, so blending between neighbouring
    // texels at a glyph's edge does not darken its colour.
    std::vector<uint8_t> rgba(coverage.size() * 4, 255);
    for (size_t p = 0; p < coverage.size(); ++p) rgba[p * 4 + 3] = coverage[p];
    tier.atlas = std::make_shared<Texture>(tier.width, tier.height, std::move(rgba));
    tier.atlas->SetName(Name() + " atlas " + std::to_string(int(tierSize)));
    tiers_.push_back(std::move(tier));
  }
  if (tiers_.empty()) {
    core::Log::Warn("Font: " + Name() + " has no positive tier size to bake");
    return false;
  }
  return true;
}

// Gives the fallback glyph for a code point the font lacks, and -1 only while no glyphs are
// loaded. HasGlyph() therefore compares the code point of what it gets back.
int Font::GlyphIndex(uint32_t codepoint) const {
  if (glyphs_.empty()) return -1;
  auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                             [](const Glyph& g, uint32_t cp) { return g.codepoint < cp; });
  if (it != glyphs_.end() && it->codepoint == codepoint) return int(it - glyphs_.begin());
  return fallback_;
}

bool Font::HasGlyph(uint32_t codepoint) const {
  const int i = GlyphIndex(codepoint);
  return i >= 0 && glyphs_[size_t(i)].codepoint == codepoint;
}

// The result is in ems and depends on the order of the pair. Indices must come from GlyphIndex();
// a negative one gives no kerning.
float Font::Kerning(int leftIndex, int rightIndex) const {
  if (!file_ || leftIndex < 0 || rightIndex < 0) return 0;
  const int k = stbtt_GetGlyphKernAdvance(&file_->info, glyphs_[size_t(leftIndex)].fontGlyph,
                                          glyphs_[size_t(rightIndex)].fontGlyph);
  return float(k) * stbtt_ScaleForMappingEmToPixels(&file_->info, 1.0f);
}

// Takes the first tier at least as large as asked, which is the closest fit when the sizes were
// given in ascending order: with 16, 32 and 64, a request for 20 gives 32 and one for 100 gives
// 64. Without tiers the result is -1.
int Font::TierFor(float pixelSize) const {
  for (size_t i = 0; i < tiers_.size(); ++i)
    if (tiers_[i].size >= pixelSize) return int(i);
  return int(tiers_.size()) - 1;
}

float Font::MeasureWidth(std::string_view utf8, float size) const {
  float widest = 0, line = 0;
  int previous = -1;
  for (size_t i = 0; i < utf8.size();) {
    const uint32_t cp = NextCodepoint(utf8, i);
    if (cp == '\n') {
      widest = std::max(widest, line);
      line = 0;
      // Kerning must not reach across a line break.
      previous = -1;
      continue;
    }
    const int g = GlyphIndex(cp);
    if (g < 0) return 0;
    if (previous >= 0) line += Kerning(previous, g);
    line += glyphs_[size_t(g)].advance;
    previous = g;
  }
  return std::max(widest, line) * size;
}

// Decodes one UTF-8 sequence at i, which must be inside the string, and moves i past it. It
// advances at least one byte even on malformed input, so a caller's loop ends. The bytes C3 A9
// give (3 << 6) | 0x29 = 0xE9.
uint32_t Font::NextCodepoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return uint8_t(s[k]); };
  const uint8_t b0 = byte(i);
  int extra = 0;
  uint32_t cp = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    ++i;
    return kReplacement;
  }
  if (i + size_t(extra) >= s.size()) {
    i = s.size();
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    const uint8_t b = byte(i + size_t(k));
    if ((b & 0xC0) != 0x80) {
      // Stops on the offending byte without consuming it, as it may start the next character: E2
      // 41 42 gives the replacement, then 'A' and 'B'.
      i += size_t(k);
      return kReplacement;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += size_t(extra) + 1;
  static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  // Rejects values written in more bytes than they need (C0 80 decodes to 0, below the two-byte
  // minimum of 0x80), surrogates and values beyond Unicode's range.
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

}  // namespace platform::render
