/*
 * Records failed lookups and ends the assets' lives in two passes: OnDisable runs on every asset
 * before the first is freed, so an asset may still use another there.
 */
#include "platform/scene/AssetRegistry.h"

#include "platform/core/Log.h"
#include "platform/core/TypeName.h"

namespace platform::scene {

void AssetRegistry::ReportMissing(const std::type_info& type, std::string_view name) {
  missing_.push_back("no " + core::TypeName(type) + " named \"" + std::string(name) + "\"");
  core::Log::Error(missing_.back());
}

AssetRegistry::~AssetRegistry() { Clear(); }

void AssetRegistry::Clear() {
  for (size_t i = assets_.size(); i-- > 0;) assets_[i]->OnDisable();
  while (!assets_.empty()) assets_.pop_back();
}

}  // namespace platform::scene
