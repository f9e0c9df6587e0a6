#pragma once
#include "Scripts/Hacklands/FlyingProp.h"
#include "Scripts/Hacklands/ScoreEvent.h"

namespace platform::render {
class Material;
}
namespace Quendrix::DataAssets {
class GameEvent;
}

namespace Hacklands {

class SliceStat;

// A brain thrown out of a zombie's head on a head shot. It ignores slices and
// the floor for its first half second; slicing it asks for 20 s more time
// (points where no time can be granted) through its hit event.
class Brain : public FlyingProp {
 public:
  static constexpr float kGraceTime = 0.5f;  // seconds of game time
  static constexpr int kExtraSeconds = 20;

  Quendrix::DataAssets::GameEvent* _hitEvent = nullptr;
  platform::render::Renderer* _renderer = nullptr;
  SliceStat* _brainStat = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  void SetMaterial(platform::render::Material* material);

 protected:
  platform::render::Renderer* Look() const override { return _renderer; }
  bool StartTurn(float& degrees) override;
  void OnFlightStart() override;
  bool ReadyForPlay() override;
  void OnHit() override;

 private:
  float _timeToContinue = 0;
  ScoreEvent _event;  // reused for every hit; the score manager copies it
};

}  // namespace Hacklands
