/*
 * Subscribes to a body part's slice event on the first frame and passes each slice on to a single
 * counter.
 */
#include "Scripts/Hacklands/SliceStats/StatTracker.h"

#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"

namespace Hacklands {

void StatTracker::OnFirstFrame() {
  if (!_bodyPart) return;
  _subscription = _bodyPart->OnSliced.Subscribe<&StatTracker::SlicedHandler>(this);
}

void StatTracker::SlicedHandler(Quendrix::DismemberDoll::BodyPart&) {
  if (_stat) _stat->Increase();
}

}  // namespace Hacklands
