#pragma once
#include <span>
#include <vector>

#include "Quendrix/Scripts/Phaser/Channel.h"
#include "platform/core/CallbackList.h"
#include "platform/scene/SceneComponent.h"

namespace Quendrix::Phaser {

// A bank of sine oscillators that publishes one value per channel every frame
// while on. Stop keeps the angles, so Go continues the swing; Restart starts
// it again from angle 0.
class Phaser : public platform::scene::SceneComponent {
 public:
  enum class STATE : int { LIMBO = 0, OFF = 1, ON = 2 };

  platform::core::CallbackList<void(std::span<const float>)> OnPhase;
  bool UnscaledTime = false;
  // Authored.
  std::vector<Channel> _channels;

  void Go() { _go = true; }
  void Stop() { _stop = true; }
  void Restart() { _reset = true; }
  void ResetEvents() { _go = _stop = _reset = false; }
  // The running angle of a channel in radians; 0 for an index that is not a channel.
  float GetAngle(int channel) const;

  STATE State() const { return _state; }
  std::span<const float> Phase() const { return _phase; }

  void OnUpdate() override;

 private:
  void EnsurePhaseSize();
  void Recalculate();
  void ComputeValues();

  std::vector<float> _phase;
  STATE _state = STATE::LIMBO;
  bool _go = false;
  bool _stop = false;
  bool _reset = false;
};

}  // namespace Quendrix::Phaser
