/*
 * Rates each cut the doll reports and passes it on as events. Without a mode that keeps score only
 * the rating is skipped; the zombie count and the slice event still follow.
 */
#include "Scripts/Hacklands/SliceHandler.h"

#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/DismemberDoll/Doll.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"

namespace Hacklands {

void SliceHandler::OnFirstFrame() {
  if (!_doll || _subscription.Active()) return;
  _subscription = _doll->OnSlice.Subscribe<&SliceHandler::Slice>(this);
}

void SliceHandler::Slice(Quendrix::DismemberDoll::BodyPart& bodyPart) {
  const platform::core::Vec3 pos = bodyPart.GetPos();
  const int sliced = _doll->GetPartsSliced();
  if (_gameMode && _gameMode->Reference && _gameMode->Reference->KeepScore) {
    // Cleared first, or the flags of an earlier cut would stay set in the reused event.
    _event = ScoreEvent{};
    // Tested before the count, so a head shot takes precedence. Otherwise, with 6 parts, counts 1
    // to 5 score themselves and 6 scores 10.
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
    if (_scoreEvent) _scoreEvent->Raise(platform::scene::Object::From(&_event));
  }
  if (sliced == 1 && _zombieStat) _zombieStat->Increase();
  if (_sliceEvent) _sliceEvent->Raise(platform::scene::Object(pos));
}

}  // namespace Hacklands
