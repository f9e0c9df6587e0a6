#pragma once
#include <vector>

#include "Scripts/Hacklands/ScoreEvent.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneComponent.h"

namespace platform::render {
class Material;
}
namespace platform::scene {
class ObjectTemplate;
class Transform;
}  // namespace platform::scene
namespace Quendrix::DataAssets {
class AudioEvent;
class TextItem;
}  // namespace Quendrix::DataAssets
namespace Quendrix::Pooling {
class Pool;
}
namespace Quendrix::Variables {
class BoolVariable;
class IntVariable;
}  // namespace Quendrix::Variables

namespace Hacklands {

class GameModeReference;
class SliceStat;
class UIMessages;

// The game's score: queues the score events of cuts and brains and works off
// one per frame, adding points times the multiplier stamped at queuing time,
// raising the multiplier at its thresholds, granting time extensions while
// the mode's cap allows, and throwing a brain out of the head on a head shot.
class ScoreManager : public platform::scene::SceneComponent {
 public:
  // Pending events beyond this many in one burst make the queue grow.
  static constexpr size_t kQueueReserve = 64;

  Quendrix::Variables::IntVariable* _currentScore = nullptr;
  // Optional: whether the game just ended beat the mode's high score (false until then).
  Quendrix::Variables::BoolVariable* _newHighScore = nullptr;
  Quendrix::Variables::IntVariable* _currentMultiplier = nullptr;
  Quendrix::Variables::IntVariable* _multiplierLower = nullptr;
  Quendrix::Variables::IntVariable* _multiplierUpper = nullptr;
  Quendrix::Pooling::Pool* _brainPool = nullptr;
  GameModeReference* _gameMode = nullptr;
  const platform::scene::ObjectTemplate* _floatScorePrefab = nullptr;
  const platform::scene::ObjectTemplate* _floatTimePrefab = nullptr;
  platform::scene::Transform* _floaterParent = nullptr;
  Quendrix::DataAssets::TextItem* _headshotText = nullptr;
  Quendrix::DataAssets::TextItem* _perfectText = nullptr;
  Quendrix::DataAssets::TextItem* _multiplierText = nullptr;
  Quendrix::DataAssets::TextItem* _extraTimeText = nullptr;
  UIMessages* _messages = nullptr;
  SliceStat* _headShotStat = nullptr;
  SliceStat* _perfectStat = nullptr;
  platform::render::Material* _brainScoreMaterial = nullptr;
  platform::render::Material* _brainTimeMaterial = nullptr;
  Quendrix::DataAssets::AudioEvent* _headshotSound = nullptr;
  Quendrix::DataAssets::AudioEvent* _perfectSound = nullptr;
  Quendrix::DataAssets::AudioEvent* _resetMultiplierSound = nullptr;
  Quendrix::DataAssets::AudioEvent* _multiplierSound = nullptr;
  Quendrix::DataAssets::AudioEvent* _timeSound = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;
  std::vector<int> _multiplierSteps{1000, 2000, 4000, 8000, 16000, 32000, 64000, 128000, 256000};

  ScoreManager() { _scoreEvents.reserve(kQueueReserve); }

  // Response of the score event's listener: queues a ScoreEvent, stamped with the multiplier.
  void AddScoreEvent(platform::scene::Object obj, platform::scene::Object data);
  void ResetScore();
  void ResetMultiplier() { ResetMultiplier(true); }
  void UpdateHighScore();

  void OnUpdate() override;

  size_t Pending() const { return _scoreEvents.size(); }

 private:
  void ResetMultiplier(bool playSound);
  void IncreaseMultiplier();
  bool CanExtendTime() const;
  void ThrowBrain(const platform::core::Vec3& from);
  void Show(Quendrix::DataAssets::TextItem* text);

  std::vector<ScoreEvent> _scoreEvents;
};

}  // namespace Hacklands
