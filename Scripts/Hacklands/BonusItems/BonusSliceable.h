#pragma once
#include "Scripts/Hacklands/FlyingProp.h"
#include "Scripts/Hacklands/ILaunchObject.h"

namespace platform::render {
class SpriteRenderer;
}
namespace Quendrix::DataAssets {
class GameEvent;
}

namespace Hacklands {

// A flying bonus. It takes the look, effect and hit event of the BonusItem it
// is launched with, so one bonus launcher serves every kind of bonus.
class BonusSliceable : public FlyingProp, public ILaunchObject {
 public:
  Quendrix::DataAssets::GameEvent* _hitEvent = nullptr;
  platform::render::SpriteRenderer* _renderer = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  platform::scene::Transform& LaunchTransform() override { return GetTransform(); }
  // Takes the item's icon, effect and event; other data keeps the last flight's.
  void Setup(const LaunchEvent& launchEvent) override;
  void Push(platform::core::Vec3 startPos, float x, float y) override { FlyingProp::Push(startPos, x, y); }

 protected:
  platform::render::Renderer* Look() const override;
  bool StartTurn(float&) override { return false; }
  bool Spins() const override { return false; }
  void OnHit() override;
};

}  // namespace Hacklands
