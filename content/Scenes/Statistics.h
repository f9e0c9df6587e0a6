#pragma once
// The slice counters of the statistics file: one per body part, whole
// zombies, head shots, perfect slices and brains, each named <What>Stat in
// the registry and stored under its element name in slicestats.xml.

namespace platform::scene {
class AssetRegistry;
}
namespace Hacklands {
class SliceStats;
}

namespace content {

// Makes the counters and their list (texts must be loaded first, for the display names).
Hacklands::SliceStats& MakeSliceStats(platform::scene::AssetRegistry& assets);

}  // namespace content
