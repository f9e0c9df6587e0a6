#pragma once
// The engine system that holds the run's data folder and preference store.
// Components reach it with GetEngine().Get<Storage>(), data assets with
// Storage::Of(*this). Files are written through its background writer, whose
// outcomes are told at the end of every frame; preference changes are queued
// at the end of the frame in which they were made. When the run ends the
// preferences are queued once more and every queued write is finished. When
// the data folder is not usable (see DataFolder) the preferences live in
// memory only and the game's records are neither read nor written.
#include <string>
#include <string_view>

#include "platform/scene/Engine.h"
#include "platform/storage/BackgroundWriter.h"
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
  explicit Storage(std::string_view dataFolderOverride = {},
                   BackgroundWriter::Mode writeMode = BackgroundWriter::kPlatformMode);
  ~Storage() override;

  const DataFolder& Folder() const { return folder_; }
  std::string PathOf(std::string_view fileName) const { return folder_.PathOf(fileName); }
  PreferenceStore& Prefs() { return prefs_; }
  BackgroundWriter& Writer() { return writer_; }
  // Waits for every queued write and tells how they went (before the program
  // exits, or before a test reads the files).
  void Flush() { writer_.Flush(); }

  void OnFrameEnd(scene::Engine& engine) override;

  // The storage of the engine whose registry holds `asset`, or nullptr.
  static Storage* Of(const scene::DataAsset& asset);

 private:
  DataFolder folder_;
  BackgroundWriter writer_;
  PreferenceStore prefs_;
};

}  // namespace platform::storage
