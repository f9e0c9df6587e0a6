#pragma once
#include <vector>

#include "Quendrix/Scripts/DataAssets/Identifier.h"
#include "platform/scene/DataAsset.h"

namespace Quendrix::DataAssets {

// An authored list of identifiers (the known languages, say).
class IdentifierSet : public platform::scene::DataAsset {
 public:
  std::vector<Identifier*> Identifiers;
};

}  // namespace Quendrix::DataAssets
