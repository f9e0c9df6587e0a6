#pragma once
// An axis-aligned box given by its centre and half extents.
#include "platform/core/Math.h"

namespace platform::render {

struct Bounds {
  core::Vec3 center{0, 0, 0};
  core::Vec3 extents{0, 0, 0};
  core::Vec3 Min() const { return center - extents; }
  core::Vec3 Max() const { return center + extents; }
};

}  // namespace platform::render
