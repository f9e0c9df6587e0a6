#pragma once
#include "Quendrix/Scripts/Variables/Variables/Variable.h"
#include "platform/scene/Transform.h"

namespace Quendrix::Variables {

// A shared pointer to a scene object's transform, referenced, not owned; none when created.
class TransformVariable : public Variable<platform::scene::Transform*> {
 public:
  using Variable::Variable;
};

}  // namespace Quendrix::Variables
