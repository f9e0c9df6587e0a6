#pragma once
#include "platform/scene/SceneComponent.h"

namespace Quendrix::Audio {
class SoundManager;
}

namespace Hacklands {

// Zombie moans while a game runs: the first 2 s of game time after the start,
// then one every 2 to 5 s, each a random sound of its sound manager. Game
// time stops in a pause, and so do the moans.
class Moaner : public platform::scene::SceneComponent {
 public:
  enum class STATE { IDLE, MOANING };

  Quendrix::Audio::SoundManager* _sounds = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;
  double _nextTime = 0;  // seconds of game time
  STATE _state = STATE::IDLE;
  bool _go = false;
  bool _stop = false;

  void Go() { _go = true; }
  void Stop() { _stop = true; }

  void OnUpdate() override;
};

}  // namespace Hacklands
