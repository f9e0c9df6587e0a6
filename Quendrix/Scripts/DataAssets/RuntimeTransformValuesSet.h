#pragma once
#include "Quendrix/Scripts/DataAssets/RuntimeSet.h"
#include "Quendrix/Scripts/TransformTools/TransformValues.h"

namespace Quendrix::DataAssets {

// A runtime set of transform-value records (compared by value).
class RuntimeTransformValuesSet : public RuntimeSet<TransformTools::TransformValues> {};

}  // namespace Quendrix::DataAssets
