#pragma once
// The game's texts: reads assets/texts.json into the language identifiers,
// the TextItems and the TextList. A damaged file or field is reported as
// "file: field: problem" and the rest of the file is still used.
//
// File layout:
//   { "languages": [ { "code": "en", "name": "English", "guid": "...",
//                      "font": "<Font asset>", "material": "<FontMaterial asset or empty>",
//                      "size": <em size, 0 keeps the label's> }, ... seven, in TextList order ],
//     "texts": [ { "id": "menu.play", "guid": "...", "text": { "en": "PLAY", "ru": ..., ... } }, ... ] }
#include <string>
#include <vector>

namespace platform::scene {
class AssetRegistry;
}
namespace Quendrix::DataAssets {
class TextItem;
class TextList;
}  // namespace Quendrix::DataAssets

namespace content {

// The language codes of the file, in TextList order.
inline constexpr const char* kLanguageCodes[] = {"en", "ru", "es", "fr", "de", "nl", "it"};
inline constexpr const char* kTextListName = "TextList";

struct TextsLoadResult {
  // Always made, with as many languages as the file allowed.
  Quendrix::DataAssets::TextList* List = nullptr;
  std::vector<Quendrix::DataAssets::TextItem*> Texts;  // in file order
  // One line per problem; also written to the log.
  std::vector<std::string> Problems;
};

// Creates the language Identifiers (named by their English name), one
// TextItem per text (named by its id) and the TextList in `assets`. Fonts and
// font materials are found in `assets` by name, so they must exist first.
TextsLoadResult LoadTexts(platform::scene::AssetRegistry& assets, const std::string& path);

// Parse-only check of a texts file: the seven languages in order, well-formed
// unique GUIDs and ids, every text translated into all seven languages, and
// no placeholder but "{0}" and "{1}" with every brace paired. One line per
// problem; empty when the file is sound.
std::vector<std::string> CheckTextsFile(const std::string& path);

}  // namespace content
