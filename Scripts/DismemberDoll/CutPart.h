#pragma once
#include "Quendrix/Scripts/Variables/Variables/FloatVariable.h"
#include "platform/core/Math.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneComponent.h"

namespace Quendrix::DismemberDoll {

// A loose gore piece that a body part throws out when it pops. It flies for
// its life time (game seconds), then hides and freezes where it lies.
class CutPart : public platform::scene::SceneComponent {
 public:
  enum class STATE : int { IDLE = 0, POPPED = 1 };

  // Moves the piece to `trans`, frees it and throws it along `direction`.
  void Pop(const platform::core::Vec3& direction, const platform::scene::Transform& trans);
  void ResetPart();
  void EnableGravity(bool enable);
  void OnUpdate() override;

  STATE State() const { return _state; }

  platform::physics::RigidBody* _rigidBody = nullptr;
  platform::render::Renderer* _renderer = nullptr;
  Variables::FloatVariable* _lifeTime = nullptr;
  Variables::FloatVariable* _popTorque = nullptr;
  Variables::FloatVariable* _popForce = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;
  float _timeToReset = 0;

 private:
  STATE _state = STATE::IDLE;
};

}  // namespace Quendrix::DismemberDoll
