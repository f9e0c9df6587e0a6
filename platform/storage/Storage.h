#pragma once
// The engine system that holds the run's data folder and preference store.
// Components reach it with GetEngine().Get<Storage>(), data assets with
// Storage::Of(*this). Preference changes are written at the end of the frame
// in which they were made, and when the run ends. When the data folder is not
// usable (see DataFolder) the preferences live in memory only and the game's
// records are neither read nor written.
#include <string>
#include <string_view>

#include "platform/scene/Engine.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"

namespace platform::scene {
class DataAsset;
}

namespace platform::storage {

class Storage : public scene::EngineSystem {
 public:
  static constexpr std::string_view kPreferenceFile = "preferences.xml";

  // An empty override means the platform's per-user folder.
  explicit Storage(std::string_view dataFolderOverride = {});
  ~Storage() override;

  const DataFolder& Folder() const { return folder_; }
  std::string PathOf(std::string_view fileName) const { return folder_.PathOf(fileName); }
  PreferenceStore& Prefs() { return prefs_; }

  void OnFrameEnd(scene::Engine& engine) override;

  // The storage of the engine whose registry holds `asset`, or nullptr.
  static Storage* Of(const scene::DataAsset& asset);

 private:
  DataFolder folder_;
  PreferenceStore prefs_;
};

}  // namespace platform::storage
