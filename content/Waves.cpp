/*
 * Reads the wave file through one walker, ReadWaves, used in two ways: LoadWaves passes a registry
 * and gets assets, CheckWavesFile passes null and gets just the problems. Spawns are read before
 * the lists, because steps refer to them by id. Problems are collected along the way while usable
 * parts go on loading, so steps, waves and lists shrink to what could be read.
 */
#include "content/Waves.h"

#include <cstdint>
#include <filesystem>
#include <set>

#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Scripts/Hacklands/BonusItems/BonusItemLaunchEvent.h"
#include "Scripts/Hacklands/Waves/SpawnEvent.h"
#include "Scripts/Hacklands/Waves/SpawnWave.h"
#include "Scripts/Hacklands/Waves/WaveList.h"
#include "content/WavesJson.h"
#include "platform/core/Log.h"
#include "platform/scene/AssetRegistry.h"

namespace content {
namespace {

using nlohmann::json;
using rules_json::Problems;

// Reads a step's delay: one number, or [min, max] with 0 <= min <= max.
bool ReadDelay(const json& step, const std::string& where, float& min, float& max, Problems& problems) {
  const auto it = step.find("delay");
  if (it == step.end()) {
    problems.Add(where + ".delay", "missing");
    return false;
  }
  if (it->is_number()) {
    // A single number is a fixed delay: 3 gives min 3 and max 3.
    min = max = it->get<float>();
  } else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
    min = (*it)[0].get<float>();
    max = (*it)[1].get<float>();
  } else {
    problems.Add(where + ".delay", "not seconds or [min, max]");
    return false;
  }
  // For example [2, 1] is refused because max is below min, and [-1, 1] because min is negative.
  // The outputs are already written by then, so the caller must go by the result.
  if (!(min >= 0 && max >= min)) {
    problems.Add(where + ".delay", "needs 0 <= min <= max");
    return false;
  }
  return true;
}

// Reads the optional multiplier steps: at least two whole numbers above 0
// (the score manager steps through them one level at a time).
std::vector<int> ReadMultiplierSteps(const json& doc, Problems& problems) {
  const auto it = doc.find("multiplierSteps");
  if (it == doc.end()) return {};
  std::vector<int> steps;
  if (!it->is_array() || it->size() < 2) {
    problems.Add("multiplierSteps", "needs a list of at least two steps");
    return {};
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const json& step = (*it)[i];
    // The value is compared as a long long before it is narrowed, so a number too large for int is
    // refused instead of wrapping. A fraction such as 2.5 is refused as well.
    if (!step.is_number_integer() || step.get<long long>() <= 0 || step.get<long long>() > INT32_MAX) {
      problems.Add("multiplierSteps[" + std::to_string(i) + "]", "not a whole number above 0");
      // One bad step discards the whole list, because dropping just that step would shift the
      // later levels.
      return {};
    }
    steps.push_back(step.get<int>());
  }
  return steps;
}

// Walks the file; makes the assets when `assets` is given, otherwise only checks.
std::vector<std::string> ReadWaves(platform::scene::AssetRegistry* assets, const json& doc, Problems& problems) {
  std::vector<std::string> lists;
  std::set<std::string> spawnIds;
  const auto spawns = doc.find("spawns");
  if (spawns == doc.end() || !spawns->is_object()) {
    problems.Add("spawns", "missing or not an object");
  } else {
    for (const auto& [id, spawn] : spawns->items()) {
      const std::string where = "spawns." + id;
      if (!spawn.is_object()) {
        problems.Add(where, "not an object");
        continue;
      }
      // Recorded before the contents are checked, so a step that names a faulty spawn is not also
      // reported as naming an unknown one.
      spawnIds.insert(id);
      const auto spawners = rules_json::Texts(spawn, "spawners", where, problems);
      const auto bonuses = rules_json::Texts(spawn, "bonus", where, problems);
      const bool random = rules_json::Bool(spawn, "random", where, false, problems);
      if (spawners.empty() && bonuses.empty()) problems.Add(where, "launches nothing");
      // A check ends here for this spawn, so bonus names are compared with existing assets only
      // during a load.
      if (!assets) continue;
      auto& event = assets->Create<Hacklands::SpawnEvent>(id);
      event.RandomSpawner = random;
      // Spawns that name the same spawner share one GameEvent, which is made by whichever needs it
      // first.
      for (const auto& name : spawners)
        event.Spawner.push_back(&assets->FindOrCreate<Quendrix::DataAssets::GameEvent>(
            name, [&]() -> auto& { return assets->Create<Quendrix::DataAssets::GameEvent>(name); }));
      for (const auto& name : bonuses) {
        if (auto* bonus = assets->Find<Hacklands::BonusItemLaunchEvent>(name)) {
          event.Bonus.push_back(bonus);
        } else {
          // The spawn event stays in use without this bonus.
          problems.Add(where + ".bonus", "no bonus launch named " + name);
        }
      }
    }
  }

  std::vector<int> steps = ReadMultiplierSteps(doc, problems);
  // No asset is made for absent or refused steps, so its absence tells users of the registry that
  // the file gave none.
  if (assets && !steps.empty()) assets->Create<MultiplierSteps>(MultiplierSteps::kName).Steps = std::move(steps);

  const auto listsJson = doc.find("lists");
  if (listsJson == doc.end() || !listsJson->is_object() || listsJson->empty()) {
    problems.Add("lists", "missing, empty or not an object");
    return lists;
  }
  for (const auto& [name, waves] : listsJson->items()) {
    const std::string where = "lists." + name;
    if (!waves.is_array() || waves.empty()) {
      problems.Add(where, "needs at least one wave");
      continue;
    }
    // `list` and `wave` stay null during a check; the tests on them below keep that pass from
    // storing anything.
    Hacklands::WaveList* list = assets ? &assets->Create<Hacklands::WaveList>(name) : nullptr;
    for (size_t w = 0; w < waves.size(); ++w) {
      const std::string waveWhere = where + "[" + std::to_string(w) + "]";
      const json& steps = waves[w];
      Hacklands::SpawnWave* wave = nullptr;
      // Named by list and position in the file, such as "Name.0" for the first wave of a list
      // "Name".
      if (assets) wave = &assets->Create<Hacklands::SpawnWave>(name + "." + std::to_string(w));
      if (!steps.is_array() || steps.empty()) problems.Add(waveWhere, "needs at least one step");
      // The type is tested again because a wave of another kind was reported above but not
      // skipped, and indexing a JSON object by number would throw.
      for (size_t s = 0; steps.is_array() && s < steps.size(); ++s) {
        const std::string stepWhere = waveWhere + "[" + std::to_string(s) + "]";
        if (!steps[s].is_object()) {
          problems.Add(stepWhere, "not an object");
          continue;
        }
        const std::string spawn = rules_json::Text(steps[s], "spawn", stepWhere, problems, true);
        float min = 0, max = 0;
        const bool delayOk = ReadDelay(steps[s], stepWhere, min, max, problems);
        if (!spawn.empty() && !spawnIds.count(spawn)) problems.Add(stepWhere + ".spawn", "no spawn named " + spawn);
        // Both problems with a step are reported before it is dropped, so one run shows them
        // together.
        if (!wave || !delayOk) continue;
        auto* event = assets->Find<Hacklands::SpawnEvent>(spawn);
        if (event) wave->StepList.push_back({event, min, max});
      }
      // A wave left with no usable step stays out of the list. The names keep their file
      // positions, so a list may hold waves 0 and 2 without 1.
      if (wave && !wave->StepList.empty()) list->Waves.push_back(wave);
    }
    // In a load, a list whose waves all fell away is not returned, though its asset has been made.
    // In a check every list that gets this far is named.
    if (!list || !list->Waves.empty()) lists.push_back(name);
  }
  return lists;
}

}  // namespace

WavesLoadResult LoadWaves(platform::scene::AssetRegistry& assets, const std::string& path) {
  Problems problems(std::filesystem::path(path).filename().string());
  WavesLoadResult result;
  const json doc = rules_json::ReadJson(path, problems);
  // Without a document the result has no lists, and the problems are still logged and returned.
  if (!doc.is_null()) result.Lists = ReadWaves(&assets, doc, problems);
  for (const auto& line : problems.Lines()) platform::core::Log::Warn(line);
  result.Problems = std::move(problems.Lines());
  return result;
}

std::vector<std::string> CheckWavesFile(const std::string& path) {
  Problems problems(std::filesystem::path(path).filename().string());
  const json doc = rules_json::ReadJson(path, problems);
  // The returned names are dropped here; the walk is done for what it adds to `problems`.
  if (!doc.is_null()) ReadWaves(nullptr, doc, problems);
  return std::move(problems.Lines());
}

}  // namespace content
