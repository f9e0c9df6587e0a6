/*
 * Passes trigger entries to OnEnter and exits to OnExit, without remembering which colliders are
 * inside.
 */
#include "Quendrix/Scripts/Collisions/TriggerCatcher.h"

namespace Quendrix::Collisions {

void TriggerCatcher::OnTriggerEnter(platform::physics::Collider& other) { OnEnter.Invoke(other); }

void TriggerCatcher::OnTriggerExit(platform::physics::Collider& other) { OnExit.Invoke(other); }

}  // namespace Quendrix::Collisions
