/*
 * Turns the modes list into a table of the names that tie each mode to its score, board and
 * button, and checks those names. LoadModeTable reads the file once per registry through
 * ReadModeTable, which drops an entry that lacks a name or reuses one, and logs the problems.
 * CheckModeTexts stands apart: it needs no registry and compares the text ids of the modes with
 * those in the texts file. Problems are gathered as the reading goes on, so one bad entry does not
 * stop it.
 */
#include "content/ModeTable.h"

#include <filesystem>
#include <set>

#include "Scripts/Hacklands/Leaderboards.h"
#include "Scripts/Hacklands/Persistence/SaveData.h"
#include "content/WavesJson.h"
#include "platform/core/Log.h"
#include "platform/scene/AssetRegistry.h"

namespace content {
namespace {

using nlohmann::json;
using rules_json::Problems;

// A colour of three or four numbers in 0..1; `fallback` (with a problem) otherwise.
platform::core::Rgba Colour(const json& object, const char* key, const std::string& where,
                            platform::core::Rgba fallback, Problems& problems) {
  const auto it = object.find(key);
  if (it == object.end()) {
    problems.Add(where + "." + key, "missing");
    return fallback;
  }
  // Alpha starts at 1, so three numbers give an opaque colour: [1, 0.5, 0] becomes {1, 0.5, 0, 1}.
  float c[4] = {1, 1, 1, 1};
  bool ok = it->is_array() && (it->size() == 3 || it->size() == 4);
  // Testing ok here ends the loop at the first bad element and skips it for a wrong length, so c
  // is never written past its four places.
  for (size_t i = 0; ok && i < it->size(); ++i) {
    ok = (*it)[i].is_number() && (*it)[i].get<double>() >= 0 && (*it)[i].get<double>() <= 1;
    if (ok) c[i] = (*it)[i].get<float>();
  }
  if (!ok) {
    problems.Add(where + "." + key, "not a list of three or four numbers from 0 to 1");
    return fallback;
  }
  return {c[0], c[1], c[2], c[3]};
}

// The boards that scores were already submitted to.
std::vector<std::string> ExistingBoards() { return Hacklands::Leaderboards()._iosLeaderboardID; }

}  // namespace

std::vector<std::string> SavedHighScoreElements() {
  return {Hacklands::SaveData::_classicHighScoreKey, Hacklands::SaveData::_clownHighScoreKey};
}

std::vector<ModeEntry> ReadModeTable(const json& doc, Problems& problems) {
  std::vector<ModeEntry> table;
  const auto list = doc.find("modes");
  if (list == doc.end() || !list->is_array()) return table;  // the rules reader reports it
  // The rules reader reports a missing name and high score already.
  Problems reported("");
  // Each set holds the values met so far for one field; elements and boards are read again after
  // the loop to find names that no entry uses.
  std::set<std::string> names, highScores, elements, boards, buttons;
  for (size_t i = 0; i < list->size(); ++i) {
    const json& m = (*list)[i];
    if (!m.is_object()) continue;
    ModeEntry e;
    std::string where = "modes[" + std::to_string(i) + "]";
    e.Name = rules_json::Text(m, "name", where, reported, true);
    if (!e.Name.empty()) where += " (" + e.Name + ")";
    e.HighScore = rules_json::Text(m, "highScore", where, reported, true);
    e.SaveElement = rules_json::Text(m, "saveElement", where, problems, true);
    e.Board = rules_json::Text(m, "board", where, problems, true);
    e.Button = rules_json::Text(m, "button", where, problems, true);
    e.ButtonColour = Colour(m, "buttonColour", where, e.ButtonColour, problems);
    // Only the five names decide whether an entry is kept; a bad colour is reported, but the entry
    // stays with its default one.
    bool sound =
        !e.Name.empty() && !e.HighScore.empty() && !e.SaveElement.empty() && !e.Board.empty() && !e.Button.empty();
    // The insert fails when the value is already there, so the first entry keeps it and a later
    // one is dropped: if modes 0 and 2 share a board, mode 2 goes. Empty values are passed over,
    // as sound is already false for them.
    const auto unique = [&](std::set<std::string>& seen, const std::string& value, const char* field) {
      if (value.empty() || seen.insert(value).second) return;
      problems.Add(where + "." + field, "\"" + value + "\" is another mode's already; the mode is left out");
      sound = false;
    };
    unique(names, e.Name, "name");
    unique(highScores, e.HighScore, "highScore");
    unique(elements, e.SaveElement, "saveElement");
    unique(boards, e.Board, "board");
    unique(buttons, e.Button, "button");
    if (sound) table.push_back(std::move(e));
  }
  for (const std::string& element : SavedHighScoreElements())
    if (!elements.count(element))
      problems.Add("modes", "no mode keeps its high score in \"" + element + "\", which saved records hold");
  for (const std::string& board : ExistingBoards())
    if (!boards.count(board)) problems.Add("modes", "no mode is played for the board \"" + board + "\"");
  return table;
}

std::vector<std::string> CheckModeTexts(const std::string& modesPath, const std::string& textsPath) {
  Problems problems(std::filesystem::path(modesPath).filename().string());
  Problems unread("");
  const json modes = rules_json::ReadJson(modesPath, unread);
  const json texts = rules_json::ReadJson(textsPath, unread);
  // A null document gets end() in place of its list, so the check below returns with nothing to
  // report.
  const auto list = modes.is_null() ? modes.end() : modes.find("modes");
  const auto items = texts.is_null() ? texts.end() : texts.find("texts");
  if (list == modes.end() || !list->is_array() || items == texts.end() || !items->is_array()) return {};
  std::set<std::string> ids;
  for (const json& text : *items)
    if (text.is_object() && text.contains("id") && text["id"].is_string()) ids.insert(text["id"].get<std::string>());
  const std::string textsFile = std::filesystem::path(textsPath).filename().string();
  for (size_t i = 0; i < list->size(); ++i) {
    const json& m = (*list)[i];
    if (!m.is_object()) continue;
    std::string where = "modes[" + std::to_string(i) + "]";
    if (m.contains("name") && m["name"].is_string()) where += " (" + m["name"].get<std::string>() + ")";
    for (const char* key : {"button", "introText"}) {
      const auto it = m.find(key);
      if (it != m.end() && it->is_string() && !ids.count(it->get<std::string>()))
        problems.Add(where + "." + key, "no text named \"" + it->get<std::string>() + "\" in " + textsFile);
    }
  }
  return std::move(problems.Lines());
}

const ModeTable& LoadModeTable(platform::scene::AssetRegistry& assets, const std::string& modesPath) {
  if (const auto* table = assets.Find<ModeTable>(ModeTable::kName)) return *table;
  // Made before the file is read, so after an unreadable file the table exists but is empty, and
  // later calls return it without trying again.
  auto& table = assets.Create<ModeTable>(ModeTable::kName);
  Problems problems(std::filesystem::path(modesPath).filename().string());
  const json doc = rules_json::ReadJson(modesPath, problems);
  if (!doc.is_null()) table.Modes = ReadModeTable(doc, problems);
  for (const auto& line : problems.Lines()) platform::core::Log::Warn(line);
  return table;
}

}  // namespace content
