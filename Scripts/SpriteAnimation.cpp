/*
 * Steps through the frames against game time. Go only leaves a request, which the next OnUpdate
 * turns into a start or a restart, and each sprite shown sets when the following one is due.
 */
#include "Scripts/SpriteAnimation.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Links.h"

namespace Quendrix::Animation {

double SpriteAnimation::Now() const { return GetEngine().Time().GameTime(); }

void SpriteAnimation::StartAnimation() {
  _frameIndex = 0;
  SetSprite();
}

bool SpriteAnimation::SetNextFrame() {
  bool wrapped = false;
  if (++_frameIndex >= int32_t(_frames.size())) {
    _frameIndex = 0;
    wrapped = true;
  }
  SetSprite();
  return wrapped;
}

void SpriteAnimation::SetSprite() {
  if (_frames.empty()) return;
  const size_t i = size_t(_frameIndex);
  // Counted from now, not from the previous due time, so a late update delays the rest instead of
  // skipping sprites.
  _timeForNextFrame = Now() + (i < _frameTime.size() ? _frameTime[i] : 0.0f);
  _renderer->SetSprite(_frames[i]);
}

void SpriteAnimation::OnUpdate() {
  switch (_state) {
    case STATE::IDLE:
      if (_go) {
        _go = false;
        if (_frames.empty()) break;
        _renderer->SetEnabled(true);
        StartAnimation();
        _state = STATE::ANIMATING;
      }
      break;
    case STATE::ANIMATING:
      if (_go) {
        _go = false;
        StartAnimation();
      } else if (Now() >= _timeForNextFrame && SetNextFrame()) {
        // The wrap has just put frame 0 back, so hiding it here keeps it from showing again.
        _renderer->SetEnabled(false);
        _state = STATE::IDLE;
      }
      break;
  }
}

void SpriteAnimation::DeclareLinks(platform::scene::Links& links) const { links.Required("_renderer", _renderer); }

}  // namespace Quendrix::Animation
