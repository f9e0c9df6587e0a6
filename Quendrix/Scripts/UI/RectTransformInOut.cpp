/*
 * Runs one slide-in, hold and slide-out pass, one state per update. The first update parks the
 * container; from IDLE a pending Go() activates it, and SetUp then prepares both movers from the
 * marks' current positions before MOVING_IN starts. Park ends the pass and returns to IDLE.
 */
#include "Quendrix/Scripts/UI/RectTransformInOut.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/Links.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIRect.h"

namespace Quendrix::UI {

void RectTransformInOut::OnUpdate() {
  const auto& clock = GetEngine().Time();
  _currentTime = std::max(0.0f, float(_ignoreTimeScale ? clock.RealTime() : clock.GameTime()));
  switch (_state) {
    case STATE::LIMBO:
      _inMover = {};
      _outMover = {};
      Park();
      break;
    case STATE::IDLE:
      if (!_go) break;
      _go = false;
      _container->Object().SetActive(true);
      _state = STATE::SETTING_UP;
      break;
    case STATE::SETTING_UP:
      SetUp();
      _state = STATE::MOVING_IN;
      break;
    case STATE::MOVING_IN:
      if (!_inMover.Move(_ignoreTimeScale)) break;
      // Arriving at 12.5 with a hold of 1 leaves on the first update at or after 13.5.
      _timeToGo = _holdTime + _currentTime;
      _state = STATE::HOLDING;
      break;
    case STATE::HOLDING:
      if (_currentTime >= _timeToGo) _state = STATE::MOVING_OUT;
      break;
    case STATE::MOVING_OUT:
      if (!_outMover.Move(_ignoreTimeScale)) break;
      // Runs before Park, so listeners still find the container active. A Go() made here is kept,
      // as Park leaves _go alone.
      OnDone.Invoke();
      Park();
      break;
  }
}

void RectTransformInOut::SetUp() {
  const platform::core::Vec3 h = _holdPos->LocalPosition();
  const platform::core::Vec2 anchor{h.x, h.y};
  platform::scene::Transform* t = &_container->GetTransform();
  // The inward path ends at h, exactly where the outward path begins.
  _inMover.Setup(t, RectTransformEdge::GetParentEdgePos(_moveIn, *_container, anchor), h, _moveInTime);
  _outMover.Setup(t, h, RectTransformEdge::GetParentEdgePos(_moveOut, *_container, anchor), _moveOutTime);
  _inMover.SnapToStart();
}

void RectTransformInOut::Park() {
  _container->SetLocalPosition(_parkPos->LocalPosition());
  _container->Object().SetActive(false);

  _state = STATE::IDLE;
}

void RectTransformInOut::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_container", _container);
  links.Required("_holdPos", _holdPos);
  links.Required("_parkPos", _parkPos);
}

}  // namespace Quendrix::UI
