#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Quendrix/Scripts/DataAssets/Identifier.h"

namespace platform::render {
class Font;
class FontMaterial;
}  // namespace platform::render

namespace Quendrix::DataAssets {

// One text the player reads, with a translation per language and the font,
// font material and size that suit each language. It is an Identifier, so it
// has a GUID of its own. Lookups follow TextList::CurrentLanguage; the first
// entry is the fallback when no entry matches.
class TextItem : public Identifier {
 public:
  using Identifier::Identifier;

  struct LocalizedText {
    const Identifier* LanguageId = nullptr;
    // Composite format: "{0}" is a line break, "{1}" stays for the text setter,
    // "{{" and "}}" are single braces.
    std::string Translation;
    const platform::render::Font* DefaultFont = nullptr;
    const platform::render::FontMaterial* DefaultMaterialPreset = nullptr;
    // 0 or less: the label keeps its own size.
    float DefaultSize = 0;
  };

  std::vector<LocalizedText> Text;

  // The current language's translation with its line breaks in place; the
  // empty string when there is no entry. A malformed translation is returned
  // as written, with a log line naming the item.
  std::string GetText() const;
  // The current language's translation as written, for FormatTranslation with
  // a value in its slot (formatting it once, for the slot, keeps its escaped
  // braces); the empty string when there is no entry. A malformed
  // translation is logged as by GetText.
  std::string GetFormat() const;
  const platform::render::Font* GetFont() const;
  const platform::render::FontMaterial* GetFontMaterial() const;
  float GetSize() const;

  // The entry for the current language, else the first one; nullptr when empty.
  const LocalizedText* GetEntry() const;

  // Formats a translation into `out` ("{0}" -> line feed, "{1}" -> `slot`,
  // which by default keeps it); false and the translation unchanged in `out`
  // when it is malformed: a placeholder other than a bare "{0}" or "{1}", or
  // an unpaired brace. Appends into the reused `out`, so a warm caller
  // allocates nothing.
  static bool FormatTranslation(std::string_view translation, std::string& out, std::string_view slot = "{1}");

 private:
  void LogMalformed(const LocalizedText& entry) const;
};

}  // namespace Quendrix::DataAssets
