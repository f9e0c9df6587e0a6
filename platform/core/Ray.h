#pragma once
// A half line from `origin` along `direction` (unit length when made by the
// engine). Used for screen-point rays and physics casts.
#include "platform/core/Math.h"

namespace platform::core {

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform::core
