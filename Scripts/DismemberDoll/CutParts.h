#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace platform::scene {
class Transform;
}

namespace Quendrix::DismemberDoll {

class CutPart;

// The gore pieces of one body part, thrown out together with alternating
// sideways directions.
class CutParts : public platform::scene::SceneComponent {
 public:
  // The first piece flies along `direction`; the x of the following ones
  // goes +, -, -, +, +, -, - ...
  void PopParts(platform::core::Vec3 direction, const platform::scene::Transform& trans);
  void ResetParts();
  void EnableGravity(bool enable);

  std::vector<CutPart*> _parts;
};

}  // namespace Quendrix::DismemberDoll
