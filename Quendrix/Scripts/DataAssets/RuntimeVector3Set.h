#pragma once
#include "Quendrix/Scripts/DataAssets/RuntimeSet.h"
#include "platform/core/Math.h"

namespace Quendrix::DataAssets {

// A runtime set of vectors.
class RuntimeVector3Set : public RuntimeSet<platform::core::Vec3> {};

}  // namespace Quendrix::DataAssets
