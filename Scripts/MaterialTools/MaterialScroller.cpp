/*
 * Go and Stop leave requests that OnUpdate turns into state changes, and while scrolling each
 * update moves the texture offset on. The first frame settles which material is moved and resets
 * offset and state.
 */
#include "Scripts/MaterialTools/MaterialScroller.h"

#include "Quendrix/Scripts/Core/TheTime.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Links.h"

void MaterialScroller::OnFirstFrame() {
  if (_instanced) {
    // Without a first renderer there is no material, and Scroll then does nothing.
    _material = !_renderers.empty() && _renderers[0] ? _renderers[0]->GetMaterial() : nullptr;
    for (size_t i = 1; i < _renderers.size(); ++i)
      if (_renderers[i]) _renderers[i]->SetSharedMaterial(_material);
  }
  _scrollOffset = platform::core::Vec2(0, 0);
  _state = STATE::IDLE;
}

void MaterialScroller::OnUpdate() {
  switch (_state) {
    case STATE::IDLE:
      if (_go) {
        _go = false;
        _state = STATE::SCROLLING;
      }
      break;
    case STATE::SCROLLING:
      // Checked before scrolling, so the offset no longer moves on the update that stops. It is
      // kept, and a later Go continues from there.
      if (_stop) {
        _stop = false;
        _state = STATE::IDLE;
      } else {
        Scroll();
      }
      break;
  }
}

void MaterialScroller::Scroll() {
  if (!_material) return;
  // At speed 0.5, a frame of 0.02 seconds adds 0.01.
  _scrollOffset.y += Quendrix::Core::TheTime::DeltaTime() * _speed;
  _material->MainTextureOffset = _scrollOffset;
}
void MaterialScroller::DeclareLinks(platform::scene::Links& links) const {
  // An instanced scroller takes its first renderer's material instead.
  links.Optional("_material", _material);
}
