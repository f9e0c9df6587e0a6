#pragma once
// The regular DejaVu Sans baked once for all tests of this program, or nullptr
// when the font is not installed.
#include "platform/render/Font.h"

namespace ui_test {

inline const platform::render::Font* SharedFont() {
  static platform::render::Font font;
  static const bool loaded = font.LoadFromFile(platform::render::Font::DefaultFontPath());
  return loaded ? &font : nullptr;
}

inline platform::render::Font* MutableSharedFont() { return const_cast<platform::render::Font*>(SharedFont()); }

}  // namespace ui_test
