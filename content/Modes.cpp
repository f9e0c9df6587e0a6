/*
 * Fills the registry with the game modes of a file and the shared state they are played with.
 * LoadModes first installs looks, backdrops and the game state, then has ReadModes create a
 * GameMode for each named entry and link it by name to its skins, text, waves and events, and last
 * points the current-mode reference at the first mode if it names none. CheckModesFile runs the
 * same reader without a registry, so fields are checked but no assets are made or looked up.
 */
#include "content/Modes.h"

#include <filesystem>

#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Quendrix/Scripts/DataAssets/TextItem.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariableReference.h"
#include "Scripts/Hacklands/GameMode.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "Scripts/Hacklands/Waves/WaveList.h"
#include "Scripts/MaterialTools/MaterialSet.h"
#include "Scripts/MaterialTools/MaterialSetReference.h"
#include "content/Backdrops.h"
#include "content/ModeTable.h"
#include "content/WavesJson.h"
#include "content/ZombieLooks.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/ObjectTemplate.h"

namespace content {
namespace {

using nlohmann::json;
using platform::scene::AssetRegistry;
using rules_json::Problems;

// The first caller to ask for a name creates the asset and later ones get the same object, so
// loaders can share a variable whatever their order.
template <typename T>
T& Shared(AssetRegistry& assets, const std::string& name) {
  return assets.FindOrCreate<T>(name, [&]() -> T& { return assets.Create<T>(name); });
}

std::vector<Hacklands::GameMode*> ReadModes(AssetRegistry* assets, const json& doc, Problems& problems) {
  std::vector<Hacklands::GameMode*> modes;
  const auto list = doc.find("modes");
  if (list == doc.end() || !list->is_array() || list->empty()) {
    problems.Add("modes", "missing, empty or not a list");
    return modes;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const json& m = (*list)[i];
    std::string where = "modes[" + std::to_string(i) + "]";
    if (!m.is_object()) {
      problems.Add(where, "not an object");
      continue;
    }
    const std::string name = rules_json::Text(m, "name", where, problems, true);
    if (!name.empty()) where += " (" + name + ")";
    Hacklands::GameMode defaults;
    // Without a registry or a name the fields are read into a throwaway object, so their problems
    // are still reported. Otherwise mode refers to the registry's own object, not to a copy.
    Hacklands::GameMode& mode = assets && !name.empty() ? assets->Create<Hacklands::GameMode>(name) : defaults;
    mode.Lives = rules_json::Int(m, "lives", where, mode.Lives, problems);
    mode.GameOverWhenOutOfLives = rules_json::Bool(m, "gameOverWhenOutOfLives", where, false, problems);
    mode.NotSlicedOffScreenCostsLife = rules_json::Bool(m, "notSlicedOffScreenCostsLife", where, false, problems);
    mode.KeepScore = rules_json::Bool(m, "keepScore", where, true, problems);
    mode.UseTimeLimit = rules_json::Bool(m, "useTimeLimit", where, false, problems);
    mode.InitialTimeLimitInMs = rules_json::Int(m, "initialTimeLimitInMs", where, 0, problems);
    mode.MaxTimeLimitInMs = rules_json::Int(m, "maxTimeLimitInMs", where, 0, problems);
    mode.UnlimitedPowerUps = rules_json::Bool(m, "unlimitedPowerUps", where, false, problems);
    // For example, 60000 initial against 30000 maximum is reported, but the mode is kept with both
    // values as read.
    if (mode.UseTimeLimit && mode.MaxTimeLimitInMs < mode.InitialTimeLimitInMs)
      problems.Add(where + ".maxTimeLimitInMs", "below initialTimeLimitInMs");
    if (!mode.GameOverWhenOutOfLives && !mode.UseTimeLimit) problems.Add(where, "a game of this mode never ends");
    const auto skins = rules_json::Texts(m, "skins", where, problems);
    if (skins.empty()) problems.Add(where + ".skins", "needs at least one material");
    const std::string intro = rules_json::Text(m, "introText", where, problems, true);
    const std::string highScore = rules_json::Text(m, "highScore", where, problems, true);
    const std::string waves = rules_json::Text(m, "waves", where, problems, true);
    const auto moans = rules_json::Texts(m, "moanEvents", where, problems);
    const std::string background = rules_json::Text(m, "background", where, problems);
    // What follows looks up or makes assets, so it needs a registry. It comes after the reads so
    // that a nameless entry has its fields checked before it is passed over.
    if (!assets || name.empty()) continue;

    auto& set = assets->Create<Quendrix::MaterialTools::MaterialSet>(name + "Skins");
    for (const auto& skin : skins) {
      // Find makes nothing, so a material must be in the registry by now; an unknown one is
      // reported and left out while the rest of the set is kept.
      if (auto* material = assets->Find<platform::render::Material>(skin)) {
        set._materials.push_back(material);
      } else {
        problems.Add(where + ".skins", "no material named " + skin);
      }
    }
    mode.ZombieSkins = &set;
    mode.IntroText = assets->Find<Quendrix::DataAssets::TextItem>(intro);
    if (!intro.empty() && !mode.IntroText) problems.Add(where + ".introText", "no text named " + intro);
    if (!highScore.empty()) mode.HighScore = &Shared<Quendrix::Variables::IntVariable>(*assets, highScore);
    mode.Waves = assets->Find<Hacklands::WaveList>(waves);
    if (!waves.empty() && !mode.Waves) problems.Add(where + ".waves", "no wave list named " + waves);
    // Unlike texts and waves, events are made on demand, so a name not yet in the registry is no
    // problem here.
    for (const auto& moan : moans) mode.MoanEvents.push_back(&Shared<Quendrix::DataAssets::GameEvent>(*assets, moan));
    if (!background.empty()) {
      mode.BackgroundPrefab = assets->Find<platform::scene::ObjectTemplate>(background);
      if (!mode.BackgroundPrefab) problems.Add(where + ".background", "no template named " + background);
    }
    modes.push_back(&mode);
  }
  return modes;
}

}  // namespace

Hacklands::GameModeReference& InstallGameState(AssetRegistry& assets) {
  // This one asset stands for the whole set: once it exists the steps below are skipped, so a
  // multiplier already in play is not put back to 1.
  if (auto* current = assets.Find<Hacklands::GameModeReference>(kCurrentGameMode)) return *current;
  auto& current = assets.Create<Hacklands::GameModeReference>(kCurrentGameMode);
  current._currentMaterialSet = &Shared<Quendrix::MaterialTools::MaterialSetReference>(assets, kCurrentSkins);
  current._currentLives = &Shared<Quendrix::Variables::IntVariable>(assets, kCurrentLives);
  current._timeLeft = &Shared<Quendrix::Variables::IntVariable>(assets, kTimeLeft);
  current._currentHighScore = &Shared<Quendrix::Variables::IntVariableReference>(assets, kCurrentHighScore);
  for (const char* name : {kCurrentScore, kCurrentMultiplier, kMultiplierLower, kMultiplierUpper})
    Shared<Quendrix::Variables::IntVariable>(assets, name);
  Shared<Quendrix::Variables::IntVariable>(assets, kCurrentMultiplier).SetValue(1);
  return current;
}

ModesLoadResult LoadModes(AssetRegistry& assets, const std::string& path) {
  Problems problems(std::filesystem::path(path).filename().string());
  ModesLoadResult result;
  // Both calls come before ReadModes, which only finds skins and background templates and reports
  // those not yet in the registry.
  ZombieLooks(assets);
  InstallBackdrops(assets);
  result.Current = &InstallGameState(assets);
  const json doc = rules_json::ReadJson(path, problems);
  if (!doc.is_null()) result.Modes = ReadModes(&assets, doc, problems);
  // A reference already set is left alone, so loading again does not change the mode in use.
  if (!result.Current->Reference && !result.Modes.empty()) result.Current->Reference = result.Modes.front();
  for (const auto& line : problems.Lines()) platform::core::Log::Warn(line);
  result.Problems = std::move(problems.Lines());
  return result;
}

std::vector<std::string> CheckModesFile(const std::string& path) {
  Problems problems(std::filesystem::path(path).filename().string());
  const json doc = rules_json::ReadJson(path, problems);
  if (!doc.is_null()) {
    // Both readers add to one list. ReadModeTable keeps quiet about a missing name or high score
    // because ReadModes has just reported it.
    ReadModes(nullptr, doc, problems);
    ReadModeTable(doc, problems);
  }
  return std::move(problems.Lines());
}

}  // namespace content
