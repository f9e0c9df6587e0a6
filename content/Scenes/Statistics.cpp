/*
 * Keeps the slice counters in one table that both functions walk. MakeSliceStats turns its rows
 * into registry assets, and FindCutCounters later looks the marked ones up again by asset name, so
 * it has to run after MakeSliceStats on the same registry.
 */
#include "content/Scenes/Statistics.h"

#include <string>
#include <vector>

#include "Quendrix/Scripts/DataAssets/TextItem.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "Scripts/Hacklands/SliceStats/SliceStats.h"
#include "platform/scene/AssetRegistry.h"

namespace content {

namespace {

struct Counter {
  const char* asset;
  const char* element;
  const char* text;
  bool bodyPart;  // counts cuts
};

// The list in SliceStats follows this order. Six of the ten rows are marked as body parts, so
// FindCutCounters returns six counters, from HeadStat to RightLegStat.
constexpr Counter kCounters[] = {
    {"HeadStat", "Heads", "stat.heads", true},           {"TorsoStat", "Torsos", "stat.torsos", true},
    {"LeftArmStat", "LeftArms", "stat.left_arms", true}, {"RightArmStat", "RightArms", "stat.right_arms", true},
    {"LeftLegStat", "LeftLegs", "stat.left_legs", true}, {"RightLegStat", "RightLegs", "stat.right_legs", true},
    {"ZombieStat", "Zombies", "stat.zombies", false},    {"HeadShotStat", "HeadShots", "stat.head_shots", false},
    {"PerfectStat", "Perfects", "stat.perfects", false}, {"BrainStat", "Brains", "stat.brains", false},
};

}  // namespace

Hacklands::SliceStats& MakeSliceStats(platform::scene::AssetRegistry& assets) {
  auto& stats = assets.Create<Hacklands::SliceStats>("SliceStats");
  for (const Counter& c : kCounters) {
    auto& stat = assets.Create<Hacklands::SliceStat>(c.asset);
    stat.XmlName = c.element;
    stat.DisplayName = assets.Require<Quendrix::DataAssets::TextItem>(c.text);
    // The list holds pointers to the counters made in the registry, not copies.
    stats.Stats.push_back(&stat);
  }
  return stats;
}

std::vector<Hacklands::SliceStat*> FindCutCounters(platform::scene::AssetRegistry& assets) {
  std::vector<Hacklands::SliceStat*> cuts;
  for (const Counter& c : kCounters)
    if (c.bodyPart) cuts.push_back(assets.Require<Hacklands::SliceStat>(c.asset));
  return cuts;
}

}  // namespace content
