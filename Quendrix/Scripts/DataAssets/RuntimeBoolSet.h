#pragma once
#include "Quendrix/Scripts/DataAssets/RuntimeSet.h"

namespace Quendrix::DataAssets {

// A runtime set of flags.
class RuntimeBoolSet : public RuntimeSet<bool> {};

}  // namespace Quendrix::DataAssets
