/*
 * GetCollider stores the collider found on the component's own object, and DeclareLinks reports
 * that field as required, so it has to be filled beforehand.
 */
#include "Scripts/DismemberDoll/Sliceable.h"

#include "platform/physics/Collider.h"
#include "platform/scene/Links.h"
#include "platform/scene/SceneObject.h"

namespace Quendrix::DismemberDoll {

void Sliceable::GetCollider() { SliceCollider = Object().GetComponent<platform::physics::Collider>(); }

void Sliceable::DeclareLinks(platform::scene::Links& links) const { links.Required("SliceCollider", SliceCollider); }

}  // namespace Quendrix::DismemberDoll
