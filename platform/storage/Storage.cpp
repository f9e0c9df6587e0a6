#include "platform/storage/Storage.h"

#include "platform/scene/DataAsset.h"

namespace platform::storage {

Storage::Storage(std::string_view dataFolderOverride)
    : folder_(dataFolderOverride), prefs_(folder_.Usable() ? folder_.PathOf(kPreferenceFile) : std::string()) {}

Storage::~Storage() { prefs_.SaveIfChanged(); }

void Storage::OnFrameEnd(scene::Engine& engine) { prefs_.SaveWhenDue(engine.Time().RealTime()); }

Storage* Storage::Of(const scene::DataAsset& asset) {
  scene::Engine* engine = asset.GetEngine();
  return engine ? engine->Get<Storage>() : nullptr;
}

}  // namespace platform::storage
