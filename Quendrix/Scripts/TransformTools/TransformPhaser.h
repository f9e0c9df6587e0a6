#pragma once
#include <span>

#include "platform/core/CallbackList.h"
#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace Quendrix::Phaser {
class Phaser;
}

namespace Quendrix::TransformTools {

// Applies the first three values of a Phaser to its own object's local Euler
// angles (degrees), local position or local scale every time the phaser
// publishes, then passes the three values on.
class TransformPhaser : public platform::scene::SceneComponent {
 public:
  enum class MODE : int { ROTATION = 0, MOVE = 1, SCALE = 2 };

  // Authored; the phaser needs at least three channels.
  Phaser::Phaser* _phaser = nullptr;
  MODE _mode = MODE::ROTATION;
  platform::core::CallbackList<void(platform::core::Vec3)> OnPhase;

  void Stop();
  void Restart();
  float AngleX() const;
  float AngleY() const;
  float AngleZ() const;

  // A phaser value set; fewer than three values are ignored.
  void DoPhase(std::span<const float> values);
  const platform::core::Vec3& CurrentPhase() const { return _phase; }

  void OnFirstFrame() override;

 private:
  platform::core::Vec3 _phase{0, 0, 0};
  platform::core::Subscription _subscription;
};

}  // namespace Quendrix::TransformTools
