#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace Quendrix::DismemberDoll {

class BodyPart;
class DollRigidBodies;

// The rest pose of every transform of a doll (parent, local position and
// Euler angles), recorded once on the template and written back on reset.
class DollResetter : public platform::scene::SceneComponent {
 public:
  using Transform = platform::scene::Transform;

  // "Get Transforms": records the rest pose and the active body parts.
  void GetTransforms();
  // Freezes the bodies, puts every transform but the root back in its rest
  // pose under its rest parent and resets the body parts.
  void ResetDoll();

  Transform* _root = nullptr;
  std::vector<Transform*> _transforms;
  std::vector<Transform*> _parents;
  std::vector<platform::core::Vec3> _pos;
  std::vector<platform::core::Vec3> _rotation;
  DollRigidBodies* _bodies = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;
  std::vector<BodyPart*> _bodyParts;
};

}  // namespace Quendrix::DismemberDoll
