#pragma once
#include "Scripts/Hacklands/PowerUp/IPowerUp.h"

namespace Hacklands {

// Slow motion halves the time scale for its duration in real milliseconds; a
// pause does not use it up, since paused frames are not playing frames.
class SloMoPowerUp : public ManagedPowerUp {
 public:
  static constexpr float kScale = 0.5f;

  using ManagedPowerUp::ManagedPowerUp;

  void Start() override;
  void Update() override;
  void Stop() override;
  bool Running() const override;
};

}  // namespace Hacklands
