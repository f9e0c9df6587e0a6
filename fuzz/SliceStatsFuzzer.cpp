// Feeds arbitrary bytes to the statistics loader as slicestats.xml.
#include <cstddef>
#include <cstdint>

#include "Scripts/Hacklands/SliceStats/SliceStats.h"
#include "fuzz/FuzzFolder.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Storage.h"

namespace {

// The fixture for the statistics loader: storage on the private folder and one SliceStats asset
// holding four named stats.
struct Game {
  Game() {
    platform::core::Log::SetSink([](std::string_view) {});
    engine.AddSystem<platform::storage::Storage>(folder.Path());
    stats = &engine.Assets().Create<Hacklands::SliceStats>("stats");
    for (const char* name : {"Head", "Torso", "LeftArm", "Brains"}) {
      Hacklands::SliceStat* stat = &engine.Assets().Create<Hacklands::SliceStat>(name);
      stat->XmlName = name;
      stats->Stats.push_back(stat);
    }
  }

  // Declared before the engine so that its path exists when the storage is added and the folder
  // outlives the engine.
  fuzzing::FuzzFolder folder;
  platform::scene::Engine engine;
  Hacklands::SliceStats* stats;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game game;
  game.folder.Put("slicestats.xml", data, size);
  game.stats->Load();
  // Counting up after the load also exercises Increase on whatever state the input left behind.
  for (Hacklands::SliceStat* stat : game.stats->Stats) stat->Increase();
  return 0;
}
