/*
 * Feeds the preference store its file path and writer, and saves it at frame ends and on
 * destruction.
 */
#include "platform/storage/Storage.h"

#include "platform/scene/DataAsset.h"

namespace platform::storage {

Storage::Storage(std::string_view dataFolderOverride, BackgroundWriter::Mode writeMode)
    : folder_(dataFolderOverride),
      writer_(writeMode),
      prefs_(folder_.Usable() ? folder_.PathOf(kPreferenceFile) : std::string(), &writer_) {}

Storage::~Storage() {
  prefs_.SaveIfChanged();
  // The save above may only be queued, so the flush must follow it.
  writer_.Flush();
}

void Storage::OnFrameEnd(scene::Engine& engine) {
  // Reported first, so a failed write can mark the settings changed before the save check.
  writer_.Report();
  prefs_.SaveWhenDue(engine.Time().RealTime());
}

Storage* Storage::Of(const scene::DataAsset& asset) {
  scene::Engine* engine = asset.GetEngine();
  return engine ? engine->Get<Storage>() : nullptr;
}

}  // namespace platform::storage
