#pragma once
// The game's texts: reads assets/texts.json into the language identifiers,
// the TextItems and the TextList. A damaged file or field is reported as
// "file: field: problem" and the rest of the file is still used.
//
// File layout:
//   { "languages": [ { "code": "en", "name": "English", "guid": "...", "label": "<text id of its button>",
//                      "font": "<Font asset>", "material": "<FontMaterial asset or empty>",
//                      "size": <em size, 0 keeps the label's> }, ... in TextList order ],
//     "texts": [ { "id": "menu.play", "guid": "...", "text": { "en": "PLAY", "ru": ..., ... } }, ... ] }
//
// The languages are the file's: adding one is an entry here, its button's
// text and a translation of every text. The TextList operations that select
// a language by name need the languages they name at their positions.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/DataAsset.h"

namespace platform::scene {
class AssetRegistry;
}
namespace Quendrix::DataAssets {
class Identifier;
class TextItem;
class TextList;
}  // namespace Quendrix::DataAssets

namespace content {

inline constexpr const char* kTextListName = "TextList";

struct LanguageEntry {
  std::string Code;   // the key of its translations, "en"
  std::string Label;  // the text id of its button
  Quendrix::DataAssets::Identifier* Id = nullptr;
};

// The languages of the file in TextList order, with what the menus and tools
// name them by.
class LanguageTable : public platform::scene::DataAsset {
 public:
  static constexpr const char* kName = "LanguageTable";

  std::vector<LanguageEntry> Languages;

  // The identifier of the language with `code`; none when there is none.
  Quendrix::DataAssets::Identifier* Find(std::string_view code) const;
};

struct TextsLoadResult {
  // Always made, with as many languages as the file allowed.
  Quendrix::DataAssets::TextList* List = nullptr;
  LanguageTable* Table = nullptr;
  std::vector<Quendrix::DataAssets::TextItem*> Texts;  // in file order
  // One line per problem; also written to the log.
  std::vector<std::string> Problems;
};

// Creates the language Identifiers (named by their English name), one
// TextItem per text (named by its id), the TextList and the LanguageTable in `assets`. Fonts and
// font materials are found in `assets` by name, so they must exist first.
TextsLoadResult LoadTexts(platform::scene::AssetRegistry& assets, const std::string& path);

// Parse-only check of a texts file: at least one language, unique codes, the
// languages the TextList names at their positions, a button text for each,
// well-formed unique GUIDs and ids, every text translated into every
// language, and no placeholder but "{0}" and "{1}" with every brace paired. One line per
// problem; empty when the file is sound.
std::vector<std::string> CheckTextsFile(const std::string& path);

}  // namespace content
