#pragma once
#include "platform/scene/DataAsset.h"

namespace Quendrix::DataAssets {

// A shared slot holding one object of type T (not owned), or none.
template <typename T>
class ObjectReference : public platform::scene::DataAsset {
 public:
  T* Reference = nullptr;
};

}  // namespace Quendrix::DataAssets
