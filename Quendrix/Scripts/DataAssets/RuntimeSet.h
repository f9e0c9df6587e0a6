#pragma once
#include <string>

#include "Quendrix/Scripts/DataAssets/ItemSet.h"
#include "platform/core/Log.h"

namespace Quendrix::DataAssets {

// A shared list without duplicates, filled at run time, that empties itself
// when the asset is disabled (when the run ends at the latest).
template <typename T>
class RuntimeSet : public ItemSet<T> {
 public:
  void OnDisable() override {
    platform::core::Log::Write("Clear " + this->Name());
    this->Items.clear();
  }

 protected:
  RuntimeSet() = default;
};

}  // namespace Quendrix::DataAssets
