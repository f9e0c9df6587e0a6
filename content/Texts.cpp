/*
 * Turns the texts file into language identifiers, text items and their lists, in two stages.
 * ReadFile first parses the JSON into plain structs and collects problems without touching the
 * registry; LoadTexts then makes the assets from those structs, while CheckTextsFile stops after
 * the first stage. Languages are matched by position throughout: index l means the same language
 * in the parsed data, in a text's translations, in the TextList and in the looks. A bad entry
 * therefore keeps its place in the language list instead of being dropped.
 */
#include "content/Texts.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "Quendrix/Scripts/DataAssets/Identifier.h"
#include "Quendrix/Scripts/DataAssets/TextItem.h"
#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "content/WavesJson.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/render/FontMaterial.h"
#include "platform/scene/AssetRegistry.h"

namespace content {
namespace {

using nlohmann::json;
using Quendrix::DataAssets::Identifier;
using Quendrix::DataAssets::TextItem;
using Quendrix::DataAssets::TextList;
using rules_json::Problems;

// An empty string stands for a member that was missing or refused; the code that uses it decides
// on the fallback.
struct LanguageData {
  std::string code, name, guid, label, font, material;
  float size = 0;
};

struct TextData {
  std::string id, guid;
  // One per language of the file, in its order; none when missing or unusable.
  std::vector<std::optional<std::string>> translations;
};

struct TextsData {
  std::vector<LanguageData> languages;
  std::vector<TextData> texts;
};

// Accepts 32 lowercase hex digits and dashes at indices 8, 13, 18 and 23, which makes 36
// characters in 8-4-4-4-12 groups. Uppercase digits are refused, so one GUID cannot pass the
// duplicate check in two spellings.
bool IsGuid(const std::string& s) {
  if (s.size() != 36) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const char c = s[i];
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The string member `key` of `object`; none (and a problem when `required`) otherwise.
std::optional<std::string> StringField(const json& object, const char* key, const std::string& where, bool required,
                                       Problems& problems) {
  const auto it = object.find(key);
  if (it == object.end()) {
    if (required) problems.Add(where + "." + key, "missing");
    return std::nullopt;
  }
  // A value of the wrong type is reported even for an optional member; `required` matters just for
  // absence.
  if (!it->is_string()) {
    problems.Add(where + "." + key, "not a text");
    return std::nullopt;
  }
  return it->get<std::string>();
}

// Returns the GUID, or an empty string after reporting why it cannot be used. `seen` is shared by
// languages and texts, so a text that repeats a language's GUID is caught too. The first user
// keeps the GUID; LoadTexts makes a later one without it.
std::string CheckedGuid(const json& object, const std::string& where, std::set<std::string>& seen, Problems& problems) {
  std::optional<std::string> guid = StringField(object, "guid", where, true, problems);
  if (!guid) return {};
  if (!IsGuid(*guid)) {
    problems.Add(where + ".guid", "\"" + *guid + "\" is not a lowercase 8-4-4-4-12 GUID");
    return {};
  }
  if (!seen.insert(*guid).second) {
    problems.Add(where + ".guid", *guid + " is used twice");
    return {};
  }
  return *guid;
}

void ReadLanguages(const json& doc, TextsData& data, std::set<std::string>& guids, Problems& problems) {
  const auto it = doc.find("languages");
  if (it == doc.end() || !it->is_array()) {
    problems.Add("languages", "missing or not a list");
    return;
  }
  if (it->empty()) problems.Add("languages", "needs at least one language");
  std::set<std::string> codes;
  // Each entry adds one element to data.languages, even when it is not an object, so later
  // languages do not move up a position.
  for (size_t i = 0; i < it->size(); ++i) {
    const json& entry = (*it)[i];
    const std::string where = "languages[" + std::to_string(i) + "]";
    LanguageData language;
    if (!entry.is_object()) {
      problems.Add(where, "not an object");
    } else {
      language.code = StringField(entry, "code", where, true, problems).value_or("");
      // A missing name falls back to the code, so the identifier still gets a readable name.
      language.name = StringField(entry, "name", where, true, problems).value_or(language.code);
      language.guid = CheckedGuid(entry, where, guids, problems);
      language.label = StringField(entry, "label", where, true, problems).value_or("");
      language.font = StringField(entry, "font", where, false, problems).value_or("");
      language.material = StringField(entry, "material", where, false, problems).value_or("");
      if (const auto size = entry.find("size"); size != entry.end()) {
        if (size->is_number())
          language.size = size->get<float>();
        else
          problems.Add(where + ".size", "not a number");
      }
    }
    // With two "en" entries, the second keeps its position but loses its code, so ReadTexts and
    // LanguageTable::Find both pass over it.
    if (!language.code.empty() && !codes.insert(language.code).second) {
      problems.Add(where + ".code", "\"" + language.code + "\" is used twice; the later language gets no translations");
      language.code.clear();
    }
    // Positions past the end of PositionNames are free, so extra languages may have any name
    // there.
    if (i < std::size(TextList::PositionNames) && language.name != TextList::PositionNames[i])
      problems.Add(where + ".name", "\"" + language.name + "\" where \"" + TextList::PositionNames[i] + "\" belongs");
    data.languages.push_back(std::move(language));
  }
  // Starts where the file's list ends: with two languages in the file, positions from 2 on are
  // reported as missing. A list at least as long as PositionNames skips the loop.
  for (size_t i = it->size(); i < std::size(TextList::PositionNames); ++i)
    problems.Add("languages", std::string("no ") + TextList::PositionNames[i] + " at position " + std::to_string(i));
}

// Every language's button text is a text of the file.
void CheckLabels(const TextsData& data, Problems& problems) {
  for (size_t i = 0; i < data.languages.size(); ++i) {
    const std::string& label = data.languages[i].label;
    bool found = label.empty();  // a missing one is reported already
    for (const TextData& text : data.texts) found = found || text.id == label;
    if (!found) problems.Add("languages[" + std::to_string(i) + "].label", "no text named \"" + label + "\"");
  }
}

// Needs the languages read first, since their codes and their count shape each text's
// translations. A text without a usable id is dropped, but one with a bad GUID or missing
// translations is kept.
void ReadTexts(const json& doc, TextsData& data, std::set<std::string>& guids, Problems& problems) {
  const auto it = doc.find("texts");
  if (it == doc.end() || !it->is_array()) {
    problems.Add("texts", "missing or not a list");
    return;
  }
  std::set<std::string> ids;
  // Scratch output for FormatTranslation below; its content is not used, just whether formatting
  // succeeded.
  std::string formatted;
  for (size_t i = 0; i < it->size(); ++i) {
    const json& entry = (*it)[i];
    std::string where = "texts[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      problems.Add(where, "not an object");
      continue;
    }
    TextData text;
    text.id = StringField(entry, "id", where, true, problems).value_or("");
    if (text.id.empty()) {
      problems.Add(where + ".id", "empty or missing; the text is skipped");
      continue;
    }
    where += " (" + text.id + ")";
    if (!ids.insert(text.id).second) {
      problems.Add(where + ".id", "used twice; the later text is skipped");
      continue;
    }
    text.guid = CheckedGuid(entry, where, guids, problems);
    // One slot per language, all empty at first, so a translation that is missing leaves a gap
    // without shifting the others.
    text.translations.resize(data.languages.size());
    const auto translations = entry.find("text");
    if (translations == entry.end() || !translations->is_object()) {
      problems.Add(where + ".text", "missing or not an object");
      // Kept without translations, so that a label or a lookup by id still finds the text.
      data.texts.push_back(std::move(text));
      continue;
    }
    // Goes over the file's keys to catch codes that no language has. The loop after it goes over
    // the languages instead, to catch translations that are absent.
    for (const auto& [code, value] : translations->items()) {
      bool known = false;
      for (const LanguageData& l : data.languages) known = known || l.code == code;
      if (!known) problems.Add(where + ".text." + code, "unknown language");
    }
    for (size_t l = 0; l < data.languages.size(); ++l) {
      const std::string& code = data.languages[l].code;
      if (code.empty()) continue;
      const std::string field = where + ".text." + code;
      std::optional<std::string> translation =
          StringField(*translations, code.c_str(), where + ".text", true, problems);
      if (!translation) continue;
      // A bad placeholder is reported, but the translation is still stored, in its raw form with
      // the placeholders in it.
      if (!TextItem::FormatTranslation(*translation, formatted))
        problems.Add(field, "\"" + *translation + "\" has a placeholder other than {0} and {1} or an unpaired brace");
      text.translations[l] = std::move(translation);
    }
    data.texts.push_back(std::move(text));
  }
}

// Reads the file into `data`; false when there is no document to read at all.
bool ReadFile(const std::string& path, TextsData& data, Problems& problems) {
  // The order below matters: texts need the language codes, and labels can be checked only once
  // the text ids are known. Both callers ignore the result, because empty data simply yields no
  // languages and no texts.
  const json doc = rules_json::ReadJson(path, problems);
  if (doc.is_null()) return false;
  std::set<std::string> guids;
  ReadLanguages(doc, data, guids, problems);
  ReadTexts(doc, data, guids, problems);
  CheckLabels(data, problems);
  return true;
}

// An empty name means that no asset was asked for and is passed over quietly; a name that finds
// nothing is reported and also gives null.
template <typename T>
const T* FindNamed(const platform::scene::AssetRegistry& assets, const std::string& name, const std::string& where,
                   const char* kind, Problems& problems) {
  if (name.empty()) return nullptr;
  const T* found = assets.Find<T>(name);
  if (!found) problems.Add(where, std::string("no ") + kind + " asset named \"" + name + "\"");
  return found;
}

}  // namespace

Identifier* LanguageTable::Find(std::string_view code) const {
  // Languages without a code are skipped, so an empty `code` finds nothing, not an entry that lost
  // its code as a duplicate.
  for (const LanguageEntry& language : Languages)
    if (!language.Code.empty() && language.Code == code) return language.Id;
  return nullptr;
}

TextsLoadResult LoadTexts(platform::scene::AssetRegistry& assets, const std::string& path) {
  const std::string file = std::filesystem::path(path).filename().string();
  Problems problems(file);
  TextsData data;
  ReadFile(path, data, problems);

  TextsLoadResult result;
  // Made even if the file could not be read, so callers get a list and a table in any case,
  // perhaps empty ones.
  result.List = &assets.Create<TextList>(kTextListName);
  result.Table = &assets.Create<LanguageTable>(LanguageTable::kName);
  struct Look {
    const platform::render::Font* font;
    const platform::render::FontMaterial* material;
  };
  // Font and material per language, resolved once here and shared by its translations, so a wrong
  // name is reported once and not again for each text.
  std::vector<Look> looks;
  for (size_t i = 0; i < data.languages.size(); ++i) {
    const LanguageData& language = data.languages[i];
    const std::string where = "languages[" + std::to_string(i) + "]";
    // A missing or bad GUID (reported) gets a fresh one.
    const std::string name = language.name.empty() ? where : language.name;
    // An unnamed language is called by its position, for example "languages[2]".
    Identifier& id =
        language.guid.empty() ? assets.Create<Identifier>(name) : assets.Create<Identifier>(name, language.guid);
    result.List->Languages.push_back(&id);
    result.Table->Languages.push_back({language.code, language.label, &id});
    looks.push_back({FindNamed<platform::render::Font>(assets, language.font, where + ".font", "font", problems),
                     FindNamed<platform::render::FontMaterial>(assets, language.material, where + ".material",
                                                               "font material", problems)});
  }
  for (const TextData& text : data.texts) {
    TextItem& item = text.guid.empty() ? assets.Create<TextItem>(text.id) : assets.Create<TextItem>(text.id, text.guid);
    result.Texts.push_back(&item);
    for (size_t l = 0; l < text.translations.size(); ++l) {
      // A missing translation adds no entry, so positions in item.Text need not match the language
      // list; the language pointer in each entry tells which one it is.
      if (!text.translations[l]) continue;
      item.Text.push_back(
          {result.List->Languages[l], *text.translations[l], looks[l].font, looks[l].material, data.languages[l].size});
    }
  }
  for (const std::string& line : problems.Lines()) platform::core::Log::Warn(line);
  // The lines are moved out, so this has to follow the logging loop.
  result.Problems = std::move(problems.Lines());
  return result;
}

std::vector<std::string> CheckTextsFile(const std::string& path) {
  Problems problems(std::filesystem::path(path).filename().string());
  TextsData data;
  // Font and material names are not looked up here, since that takes a registry.
  ReadFile(path, data, problems);
  return std::move(problems.Lines());
}

}  // namespace content
