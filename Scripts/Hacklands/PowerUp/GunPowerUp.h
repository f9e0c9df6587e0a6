#pragma once
#include "Scripts/Hacklands/PowerUp/IPowerUp.h"

namespace Hacklands {

// The gun gives a fresh clip of bullets (bullets left are replaced, not
// added); its scene object, which shoots, is active only while it runs.
class GunPowerUp : public ManagedPowerUp {
 public:
  using ManagedPowerUp::ManagedPowerUp;

  void Start() override;
  // Puts the gun away in every playing frame without bullets.
  void Update() override;
  void Stop() override;
  bool Running() const override;
};

}  // namespace Hacklands
