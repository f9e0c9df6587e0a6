#include "platform/scene/AssetRegistry.h"

namespace platform::scene {

AssetRegistry::~AssetRegistry() { Clear(); }

void AssetRegistry::Clear() {
  for (size_t i = assets_.size(); i-- > 0;) assets_[i]->OnDisable();
  while (!assets_.empty()) assets_.pop_back();
}

}  // namespace platform::scene
