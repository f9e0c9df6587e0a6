/*
 * Passes each contact that begins straight on to the OnEnter subscribers.
 */
#include "Quendrix/Scripts/Collisions/CollisionCatcher.h"

namespace Quendrix::Collisions {

void CollisionCatcher::OnContactEnter(const platform::physics::Contact& contact) { OnEnter.Invoke(contact); }

}  // namespace Quendrix::Collisions
