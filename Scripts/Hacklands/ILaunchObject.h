#pragma once
#include "platform/core/Math.h"

namespace platform::scene {
class Transform;
}

namespace Hacklands {

struct LaunchEvent;

// Whatever a launcher throws: prepared from the request, then placed at the
// start point and pushed with a horizontal and a vertical push.
class ILaunchObject {
 public:
  virtual ~ILaunchObject() = default;
  virtual platform::scene::Transform& LaunchTransform() = 0;
  virtual void Setup(const LaunchEvent& launchEvent) = 0;
  virtual void Push(platform::core::Vec3 startPos, float x, float y) = 0;
};

}  // namespace Hacklands
