#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/DataAsset.h"

namespace Quendrix::Variables {

// A shared array of vectors (the slice plane's point rings), read and written
// in place; it has no change callback.
class Vector3ArrayVariable : public platform::scene::DataAsset {
 public:
  std::vector<platform::core::Vec3> Values;
};

}  // namespace Quendrix::Variables
