#pragma once
#include "Scripts/Hacklands/ScoreEvent.h"
#include "platform/core/Subscription.h"
#include "platform/scene/SceneComponent.h"

namespace Quendrix::DataAssets {
class GameEvent;
}
namespace Quendrix::DismemberDoll {
class BodyPart;
class Doll;
}  // namespace Quendrix::DismemberDoll

namespace Hacklands {

class GameModeReference;
class SliceStat;

// Rates every cut of one zombie: the k-th part cut is worth k, a head cut
// first is a head shot worth 5, the cut that leaves no part attached is
// perfect and worth 10. Raises the score event with a ScoreEvent and the
// slice event with the cut position.
class SliceHandler : public platform::scene::SceneComponent {
 public:
  Quendrix::DismemberDoll::Doll* _doll = nullptr;
  Quendrix::DataAssets::GameEvent* _scoreEvent = nullptr;
  Quendrix::DataAssets::GameEvent* _sliceEvent = nullptr;
  GameModeReference* _gameMode = nullptr;
  SliceStat* _zombieStat = nullptr;

  void OnFirstFrame() override;

  void Slice(Quendrix::DismemberDoll::BodyPart& bodyPart);

 private:
  // Reused for every raise: the score manager copies it when it queues it.
  ScoreEvent _event;
  platform::core::Subscription _subscription;
};

}  // namespace Hacklands
