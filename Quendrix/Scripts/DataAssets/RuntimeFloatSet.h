#pragma once
#include "Quendrix/Scripts/DataAssets/RuntimeSet.h"

namespace Quendrix::DataAssets {

// A runtime set of floats.
class RuntimeFloatSet : public RuntimeSet<float> {};

}  // namespace Quendrix::DataAssets
