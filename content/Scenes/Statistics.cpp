#include "content/Scenes/Statistics.h"

#include <string>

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
};

constexpr Counter kCounters[] = {
    {"HeadStat", "Heads", "stat.heads"},           {"TorsoStat", "Torsos", "stat.torsos"},
    {"LeftArmStat", "LeftArms", "stat.left_arms"}, {"RightArmStat", "RightArms", "stat.right_arms"},
    {"LeftLegStat", "LeftLegs", "stat.left_legs"}, {"RightLegStat", "RightLegs", "stat.right_legs"},
    {"ZombieStat", "Zombies", "stat.zombies"},     {"HeadShotStat", "HeadShots", "stat.head_shots"},
    {"PerfectStat", "Perfects", "stat.perfects"},  {"BrainStat", "Brains", "stat.brains"},
};

}  // namespace

Hacklands::SliceStats& MakeSliceStats(platform::scene::AssetRegistry& assets) {
  auto& stats = assets.Create<Hacklands::SliceStats>("SliceStats");
  for (const Counter& c : kCounters) {
    auto& stat = assets.Create<Hacklands::SliceStat>(c.asset);
    stat.XmlName = c.element;
    stat.DisplayName = assets.Find<Quendrix::DataAssets::TextItem>(c.text);
    stats.Stats.push_back(&stat);
  }
  return stats;
}

}  // namespace content
