/*
 * Picks the entry for the published current language and turns its composite format into display
 * text. The getters all go through GetEntry, so text, font and size agree, and nothing is cached,
 * so a language change shows at the next call.
 */
#include "Quendrix/Scripts/DataAssets/TextItem.h"

#include <string>

#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "platform/core/Log.h"

namespace Quendrix::DataAssets {

const TextItem::LocalizedText* TextItem::GetEntry() const {
  if (Text.empty()) return nullptr;
  if (const IdentifierReference* current = TextList::CurrentLanguage) {
    if (const Identifier* language = current->Variable()) {
      // Languages match by pointer, not by GUID text, so entries must point at the same Identifier
      // objects that the current reference holds.
      for (const LocalizedText& entry : Text)
        if (entry.LanguageId == language) return &entry;
    }
  }
  return &Text[0];
}

std::string TextItem::GetText() const {
  const LocalizedText* entry = GetEntry();
  if (!entry) return {};
  std::string out;
  if (!FormatTranslation(entry->Translation, out)) LogMalformed(*entry);
  return out;
}

std::string TextItem::GetFormat() const {
  const LocalizedText* entry = GetEntry();
  if (!entry) return {};
  std::string checked;
  // The formatted result is dropped; this pass serves just to detect and log a malformed
  // translation.
  if (!FormatTranslation(entry->Translation, checked)) LogMalformed(*entry);
  return entry->Translation;
}

void TextItem::LogMalformed(const LocalizedText& entry) const {
  platform::core::Log::Write("Malformed translation in text " + Name() + ": " + entry.Translation);
}

const platform::render::Font* TextItem::GetFont() const {
  const LocalizedText* entry = GetEntry();
  return entry ? entry->DefaultFont : nullptr;
}

const platform::render::FontMaterial* TextItem::GetFontMaterial() const {
  const LocalizedText* entry = GetEntry();
  return entry ? entry->DefaultMaterialPreset : nullptr;
}

float TextItem::GetSize() const {
  const LocalizedText* entry = GetEntry();
  return entry ? entry->DefaultSize : 0.0f;
}

// One pass from left to right: "{{a}}{0}{1}" with slot "5" gives "{a}", a line feed and "5". The
// translation must not view `out`, which is cleared before reading starts.
bool TextItem::FormatTranslation(std::string_view translation, std::string& out, std::string_view slot) {
  out.clear();
  const size_t n = translation.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = translation[i];
    if (c == '{') {
      if (i + 1 < n && translation[i + 1] == '{') {
        out += '{';
        ++i;
        continue;
      }
      if (i + 2 < n && translation[i + 2] == '}' && (translation[i + 1] == '0' || translation[i + 1] == '1')) {
        if (translation[i + 1] == '0')
          out += '\n';
        else
          out += slot;
        i += 2;
        continue;
      }
      // Replaces whatever was already formatted, so the caller gets the whole original and no
      // half-built text.
      out.assign(translation);
      return false;
    }
    if (c == '}') {
      if (i + 1 < n && translation[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      out.assign(translation);
      return false;
    }
    out += c;
  }
  return true;
}

}  // namespace Quendrix::DataAssets
