/*
 * The first component to reach its first frame takes the shared place and has its object kept
 * across scene loads.
 */
#include "Quendrix/Scripts/Core/DontDestroy.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace Quendrix::Core {

void DontDestroy::OnFirstFrame() {
  if (_this) return;
  GetEngine().Scenes().KeepAcrossLoads(Object());
  _this = this;
}

void DontDestroy::OnDestroy() {
  // A later carrier that is destroyed must not free the place.
  if (_this == this) _this = nullptr;
}

}  // namespace Quendrix::Core
