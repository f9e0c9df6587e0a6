/*
 * Runs the gun on a bullet counter that is filled at start and zeroed at stop; the update does not
 * count it down, it only reacts once no bullets are left.
 */
#include "Scripts/Hacklands/PowerUp/GunPowerUp.h"

#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/Gun.h"
#include "Scripts/Hacklands/PowerUp/PowerUpManager.h"
#include "platform/scene/SceneObject.h"

namespace Hacklands {

void GunPowerUp::Start() {
  _links._bulletsLeft->SetValue(_links._bullets->Value());
  if (_links._gun) _links._gun->Object().SetActive(true);
}

void GunPowerUp::Stop() {
  _links._bulletsLeft->SetValue(0);
  if (_links._gun) _links._gun->Object().SetActive(false);
}

bool GunPowerUp::Running() const { return _links._bulletsLeft->Value() > 0; }

void GunPowerUp::Update() {
  if (!Running()) Stop();
}

}  // namespace Hacklands
