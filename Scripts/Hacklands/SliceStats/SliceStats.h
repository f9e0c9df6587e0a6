#pragma once
// All slice counters and their file, slicestats.xml in the data folder:
// plain indented XML, root "Stats", one element per counter in list order.
// The main menu loads it once per run, the game controller resets the
// current amounts when a game starts and saves at game over.
#include <vector>

#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "platform/scene/DataAsset.h"

namespace Hacklands {

class SliceStats : public platform::scene::DataAsset {
 public:
  static constexpr const char* _filename = "slicestats.xml";
  static constexpr const char* _xmlRoot = "Stats";

  std::vector<SliceStat*> Stats;

  void ResetCurrent();
  // Queues the file with the data folder's writer, which writes it
  // crash-safely (the previous one kept as a backup) and logs a failure;
  // false when there is no usable data folder.
  bool Save();
  // Waits for the data folder's writes still on their way, then reads the
  // file. A file that is not XML, or whose root is not "Stats", is moved aside and
  // its backup read instead; with neither, or no file at all, every counter
  // starts from zero.
  void Load();
};

}  // namespace Hacklands
