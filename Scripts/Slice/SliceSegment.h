#pragma once
// One quad of the swept slice surface: the near and far points of one sample
// (start) and of the next (end). NearEnd - NearStart is the stroke direction
// on the near side, which consumers take as the direction of the cut.
#include "platform/core/Math.h"

namespace Quendrix::Slicer {

struct SliceSegment {
  platform::core::Vec3 NearStart{0, 0, 0};
  platform::core::Vec3 NearEnd{0, 0, 0};
  platform::core::Vec3 FarStart{0, 0, 0};
  platform::core::Vec3 FarEnd{0, 0, 0};

  void Reset() { *this = SliceSegment{}; }
  void CopyTo(SliceSegment& segment) const { segment = *this; }
};

}  // namespace Quendrix::Slicer
