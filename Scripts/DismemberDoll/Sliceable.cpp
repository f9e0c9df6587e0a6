#include "Scripts/DismemberDoll/Sliceable.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace Quendrix::DismemberDoll {

void Sliceable::GetCollider() { SliceCollider = Object().GetComponent<platform::physics::Collider>(); }

}  // namespace Quendrix::DismemberDoll
