#pragma once
#include "Quendrix/Scripts/Variables/CopyComponent.h"
#include "Quendrix/Scripts/Variables/Variables/Vector3Variable.h"
#include "platform/scene/Transform.h"

namespace Quendrix::Variables {

// Copies a transform's position, scale or Euler angles (degrees), world or
// local, into a Vector3Variable.
class Vector3VariableSetterFromTransform : public CopyComponent {
 public:
  enum class MODE : int { POS = 0, SCALE = 1, ROTATION = 2 };

  platform::scene::Transform* _source = nullptr;
  Vector3Variable* _target = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;
  bool _local = false;
  MODE _mode = MODE::POS;

  // A mode outside POS..ROTATION writes nothing.
  void Refresh() override;
};

}  // namespace Quendrix::Variables
