#include "Scripts/Hacklands/SliceStats/StatTracker.h"

#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "platform/scene/Links.h"

namespace Hacklands {

void StatTracker::OnFirstFrame() {
  if (!_bodyPart) return;
  _subscription = _bodyPart->OnSliced.Subscribe<&StatTracker::SlicedHandler>(this);
}

void StatTracker::SlicedHandler(Quendrix::DismemberDoll::BodyPart&) {
  if (_stat) _stat->Increase();
}

void StatTracker::DeclareLinks(platform::scene::Links& links) const {
  // A tracker may stand ready before its part or counter is given; it counts once it has both.
  links.Optional("_bodyPart", _bodyPart);
  links.Optional("_stat", _stat);
}

}  // namespace Hacklands
