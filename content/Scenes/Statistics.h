#pragma once
// The slice counters of the statistics file: one per body part, whole
// zombies, head shots, perfect slices and brains, each named <What>Stat in
// the registry and stored under its element name in slicestats.xml.

#include <vector>

namespace platform::scene {
class AssetRegistry;
}
namespace Hacklands {
class SliceStat;
class SliceStats;
}  // namespace Hacklands

namespace content {

// Makes the counters and their list (texts must be loaded first, for the display names).
Hacklands::SliceStats& MakeSliceStats(platform::scene::AssetRegistry& assets);
// The body-part counters made by MakeSliceStats: their current amounts are a game's cuts.
std::vector<Hacklands::SliceStat*> FindCutCounters(platform::scene::AssetRegistry& assets);

}  // namespace content
