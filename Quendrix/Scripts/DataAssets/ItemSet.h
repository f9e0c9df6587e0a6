#pragma once
#include <algorithm>
#include <vector>

#include "platform/scene/DataAsset.h"

namespace Quendrix::DataAssets {

// A shared list without duplicates that keeps its content for the whole run.
template <typename T>
class ItemSet : public platform::scene::DataAsset {
 public:
  std::vector<T> Items;

  // Appends `item` unless an equal element is already there.
  void Add(const T& item) {
    if (std::find(Items.begin(), Items.end(), item) == Items.end()) Items.push_back(item);
  }
  // Removes the first equal element; true when one was removed.
  bool Remove(const T& item) {
    const auto it = std::find(Items.begin(), Items.end(), item);
    if (it == Items.end()) return false;
    Items.erase(it);
    return true;
  }

 protected:
  ItemSet() = default;
};

}  // namespace Quendrix::DataAssets
