#pragma once
#include <vector>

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

// Runs the three power-ups. The cleaver slices with a sphere four times the
// normal radius and loses one point of health in every frame in which
// something was sliced; slow motion halves the time scale for its duration
// in real milliseconds; the gun gives a clip of bullets. A power-up runs
// while its counter is positive; starting one that runs restarts it.
class PowerUpManager : public platform::scene::SceneComponent {
 public:
  static constexpr int kCleaverHealth = 100;
  static constexpr float kCleaverRadiusFactor = 4;
  static constexpr float kSloMoScale = 0.5f;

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
  Quendrix::DataAssets::TextItem* _cleaverText = nullptr;
  Quendrix::DataAssets::TextItem* _gunText = nullptr;
  Quendrix::DataAssets::TextItem* _sloMoText = nullptr;
  Quendrix::DataAssets::AudioEvent* _activatePowerUpSound = nullptr;

  void StartCleaver();
  void StartSloMo();
  void StartGun();
  void StopCleaver();
  void StopSloMo();
  void StopGun();
  void ResetPowerUps();
  // Once per playing frame.
  void UpdatePowerUps();

  void OnFirstFrame() override;

 private:
  void SliceHandler(Quendrix::Slicer::ISliceable&, const Quendrix::Slicer::SliceSegment&) { _degradeCleaver = true; }
  void UpdateCleaver();
  void UpdateSloMo();
  void UpdateGun();
  // Shows the power-up's message and plays the start sound.
  void Announce(Quendrix::DataAssets::TextItem* text);

  bool _degradeCleaver = false;
  std::vector<platform::core::Subscription> _scannerSubscriptions;
};

}  // namespace Hacklands
