#include "Scripts/Hacklands/SliceHandler.h"

#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/DismemberDoll/Doll.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "platform/scene/Links.h"

namespace Hacklands {

void SliceHandler::OnFirstFrame() {
  if (_subscription.Active()) return;
  _subscription = _doll->OnSlice.Subscribe<&SliceHandler::Slice>(this);
}

void SliceHandler::Slice(Quendrix::DismemberDoll::BodyPart& bodyPart) {
  const platform::core::Vec3 pos = bodyPart.GetPos();
  const int sliced = _doll->GetPartsSliced();
  if (_gameMode->Reference && _gameMode->Reference->KeepScore) {
    _event = ScoreEvent{};
    if (_doll->IsHeadShot(&bodyPart)) {
      _event.Score = 5;
      _event.IsHeadShot = true;
    } else if (sliced < _doll->PartCount()) {
      _event.Score = sliced;
    } else {
      _event.Score = 10;
      _event.IsPerfect = true;
    }
    _event.Pos = pos;
    _scoreEvent->Raise(platform::scene::Object::From(&_event));
  }
  if (sliced == 1) _zombieStat->Increase();
  _sliceEvent->Raise(platform::scene::Object(pos));
}

void SliceHandler::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_doll", _doll);
  links.Required("_scoreEvent", _scoreEvent);
  links.Required("_sliceEvent", _sliceEvent);
  links.Required("_gameMode", _gameMode);
  links.Required("_zombieStat", _zombieStat);
}

}  // namespace Hacklands
