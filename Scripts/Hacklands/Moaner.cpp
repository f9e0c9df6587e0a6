/*
 * Runs a two-state machine on game time: Go and Stop only raise flags, and OnUpdate acts on them.
 */
#include "Scripts/Hacklands/Moaner.h"

#include "Quendrix/Scripts/Audio/SoundManager.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Links.h"

namespace Hacklands {

void Moaner::OnUpdate() {
  const double now = GetEngine().Time().GameTime();
  switch (_state) {
    case STATE::IDLE:
      if (!_go) break;
      // Clearing both flags keeps a stop raised while idle from ending the new run on the next
      // update.
      _go = _stop = false;
      _nextTime = now + 2;
      _state = STATE::MOANING;
      break;
    case STATE::MOANING:
      if (_stop) {
        _go = _stop = false;
        _state = STATE::IDLE;
        break;
      }
      if (now > _nextTime) {
        _sounds->PlayRandomSound();
        _nextTime = now + platform::core::Random::Shared().Range(2.0f, 5.0f);
      }
      break;
  }
}

void Moaner::DeclareLinks(platform::scene::Links& links) const { links.Required("_sounds", _sounds); }

}  // namespace Hacklands
