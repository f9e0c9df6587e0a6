#include "Scripts/Hacklands/SliceStats/StatTracker.h"

#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "platform/scene/Links.h"

namespace Hacklands {

void StatTracker::OnFirstFrame() {
  _bodyPart->OnSliced.Add<&StatTracker::SlicedHandler>(this);
  _subscribed = _bodyPart;
}

void StatTracker::OnDestroy() {
  if (_subscribed) _subscribed->OnSliced.Remove<&StatTracker::SlicedHandler>(this);
  _subscribed = nullptr;
}

void StatTracker::SlicedHandler(Quendrix::DismemberDoll::BodyPart&) { _stat->Increase(); }

void StatTracker::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_bodyPart", _bodyPart);
  links.Required("_stat", _stat);
}

}  // namespace Hacklands
