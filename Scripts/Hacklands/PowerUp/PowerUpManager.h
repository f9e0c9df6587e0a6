#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "Scripts/Hacklands/PowerUp/CleaverPowerUp.h"
#include "Scripts/Hacklands/PowerUp/GunPowerUp.h"
#include "Scripts/Hacklands/PowerUp/PowerUpId.h"
#include "Scripts/Hacklands/PowerUp/SloMoPowerUp.h"
#include "Scripts/Slice/SliceScanner.h"
#include "platform/core/Subscription.h"
#include "platform/scene/SceneComponent.h"

namespace Quendrix::DataAssets {
class AudioEvent;
class TextItem;
}  // namespace Quendrix::DataAssets
namespace Quendrix::Variables {
class BoolVariable;
class FloatVariable;
class IntVariable;
}  // namespace Quendrix::Variables

namespace Hacklands {

class Cleaver;
class Gun;
class UIMessages;

// Runs the power-ups by id: announces a start (its message and the start
// sound), updates them once per playing frame and stops them all when a game
// starts. The authored links below are what the power-ups act on.
class PowerUpManager : public platform::scene::SceneComponent {
 public:
  static constexpr int kCleaverHealth = CleaverPowerUp::kHealth;
  static constexpr float kCleaverRadiusFactor = CleaverPowerUp::kRadiusFactor;
  static constexpr float kSloMoScale = SloMoPowerUp::kScale;

  Quendrix::Variables::IntVariable* _bulletsLeft = nullptr;
  Quendrix::Variables::IntVariable* _bullets = nullptr;
  Quendrix::Variables::IntVariable* _sloMoTime = nullptr;      // milliseconds
  Quendrix::Variables::IntVariable* _sloMoTimeLeft = nullptr;  // milliseconds
  Quendrix::Variables::IntVariable* _cleaverHealth = nullptr;
  Quendrix::Variables::BoolVariable* _sliceWithRadius = nullptr;
  Quendrix::Variables::FloatVariable* _defaultSliceRadius = nullptr;
  Quendrix::Variables::FloatVariable* _sliceRadius = nullptr;
  Cleaver* _cleaver = nullptr;
  Gun* _gun = nullptr;
  std::vector<Quendrix::Slicer::SliceScanner*> _sliceScanners;
  UIMessages* _messages = nullptr;
  // The message each power-up shows when it starts, by id; the named links are its entries.
  std::array<Quendrix::DataAssets::TextItem*, kPowerUpCount> _texts{};
  Quendrix::DataAssets::TextItem*& _cleaverText = _texts[std::size_t(PowerUpId::Cleaver)];
  Quendrix::DataAssets::TextItem*& _gunText = _texts[std::size_t(PowerUpId::Gun)];
  Quendrix::DataAssets::TextItem*& _sloMoText = _texts[std::size_t(PowerUpId::SloMo)];
  Quendrix::DataAssets::AudioEvent* _activatePowerUpSound = nullptr;

  PowerUpManager() = default;
  PowerUpManager(const PowerUpManager&) = delete;
  PowerUpManager& operator=(const PowerUpManager&) = delete;

  // Shows the power-up's message, plays the start sound and (re)starts it.
  void Start(PowerUpId id);
  void Stop(PowerUpId id) { PowerUp(id).Stop(); }
  bool Running(PowerUpId id) const { return _table[int(id)]->Running(); }

  void StartCleaver() { Start(PowerUpId::Cleaver); }
  void StartSloMo() { Start(PowerUpId::SloMo); }
  void StartGun() { Start(PowerUpId::Gun); }
  void StopCleaver() { Stop(PowerUpId::Cleaver); }
  void StopSloMo() { Stop(PowerUpId::SloMo); }
  void StopGun() { Stop(PowerUpId::Gun); }
  // Stops every power-up, the last id first (start of every game).
  void ResetPowerUps();
  // Updates every power-up in id order; once per playing frame.
  void UpdatePowerUps();

  void OnFirstFrame() override;

 private:
  void SliceHandler(Quendrix::Slicer::ISliceable&, const Quendrix::Slicer::SliceSegment&) { _cleaverPowerUp.Sliced(); }
  IPowerUp& PowerUp(PowerUpId id) { return *_table[int(id)]; }

  CleaverPowerUp _cleaverPowerUp{*this};
  SloMoPowerUp _sloMoPowerUp{*this};
  GunPowerUp _gunPowerUp{*this};
  // By id.
  const std::array<IPowerUp*, kPowerUpCount> _table{&_cleaverPowerUp, &_sloMoPowerUp, &_gunPowerUp};
  std::vector<platform::core::Subscription> _scannerSubscriptions;
};

}  // namespace Hacklands
