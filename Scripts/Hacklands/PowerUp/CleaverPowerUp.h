#pragma once
#include "Scripts/Hacklands/PowerUp/IPowerUp.h"

namespace Hacklands {

// The cleaver slices with a sphere four times the normal radius and loses one
// point of health in every frame in which something was sliced.
class CleaverPowerUp : public ManagedPowerUp {
 public:
  static constexpr int kHealth = 100;
  static constexpr float kRadiusFactor = 4;

  using ManagedPowerUp::ManagedPowerUp;

  void Start() override;
  void Update() override;
  void Stop() override;
  bool Running() const override;
  // Something was sliced in this frame.
  void Sliced() { _degradeCleaver = true; }

 private:
  bool _degradeCleaver = false;
};

}  // namespace Hacklands
