#pragma once
// Holds the statistics a statistics screen shows; the screen's own counters
// (UISliceStat) read them. It does nothing by itself.
#include "platform/scene/Links.h"
#include "platform/scene/SceneComponent.h"

namespace Hacklands {

class SliceStats;

class UISliceStats : public platform::scene::SceneComponent {
 public:
  SliceStats* _sliceStats = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override { links.Required("_sliceStats", _sliceStats); }
};

}  // namespace Hacklands
