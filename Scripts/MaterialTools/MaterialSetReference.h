#pragma once
#include "platform/scene/DataAsset.h"

namespace Quendrix::MaterialTools {

class MaterialSet;

// A shared slot naming the current material set (the current game mode's skins).
class MaterialSetReference : public platform::scene::DataAsset {
 public:
  MaterialSet* Value = nullptr;
};

}  // namespace Quendrix::MaterialTools
