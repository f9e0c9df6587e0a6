#pragma once
#include "Scripts/Hacklands/FlyingProp.h"
#include "Scripts/Hacklands/ILaunchObject.h"

namespace Quendrix::DataAssets {
class AudioEvent;
class GameEvent;
}  // namespace Quendrix::DataAssets

namespace Hacklands {

// A barrel thrown up by a launcher. Slicing it raises the barrel's hit event
// and plays its sound; what that costs the player is the scene's wiring.
class Barrel : public FlyingProp, public ILaunchObject {
 public:
  Quendrix::DataAssets::GameEvent* _barrelHitEvent = nullptr;
  platform::render::Renderer* _renderer = nullptr;
  Quendrix::DataAssets::AudioEvent* _hitSound = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  platform::scene::Transform& LaunchTransform() override { return GetTransform(); }
  void Setup(const LaunchEvent&) override {}
  void Push(platform::core::Vec3 startPos, float x, float y) override { FlyingProp::Push(startPos, x, y); }

 protected:
  platform::render::Renderer* Look() const override { return _renderer; }
  bool StartTurn(float& degrees) override;
  void OnHit() override;
};

}  // namespace Hacklands
