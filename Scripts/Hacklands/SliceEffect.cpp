/*
 * Shows and sounds a slice when the segment variable changes. The change callback only sets a flag
 * and a later update consumes it, so several changes in between give one effect, at the newest
 * segment. The state machine hides the picture once in LIMBO, waits in IDLE, and in VISIBLE either
 * restarts on a new slice or hides when the time is up.
 */
#include "Scripts/Hacklands/SliceEffect.h"

#include <numbers>

#include "Quendrix/Scripts/DataAssets/AudioEvent.h"
#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Scripts/Hacklands/Nudge.h"
#include "Scripts/Slice/SliceSegmentVariable.h"
#include "platform/core/PortableMath.h"
#include "platform/core/Random.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

namespace Hacklands {

namespace {
using Callback = platform::core::Delegate<void()>;
}

void SliceEffect::OnFirstFrame() {
  if (!_sliceSegment) return;
  _subscription = _sliceSegment->OnChanged.Subscribe(Callback::Bind<&SliceEffect::SegmentChanged>(this));
}

void SliceEffect::SetVisible(bool visible) {
  if (_renderer) _renderer->SetEnabled(visible);
}

void SliceEffect::OnUpdate() {
  switch (_state) {
    // Leaves the flag alone, so a slice reported before this first update is shown in the
    // following one.
    case STATE::LIMBO:
      SetVisible(false);
      _state = STATE::IDLE;
      break;
    case STATE::IDLE:
      if (!_set) break;
      _set = false;
      Relocate();
      _state = STATE::VISIBLE;
      break;
    case STATE::VISIBLE:
      if (_set) {
        _set = false;
        Relocate();
      } else if (GetEngine().Time().RealTime() >= _timeToHide) {
        SetVisible(false);
        _state = STATE::IDLE;
      }
      break;
  }
}

void SliceEffect::Relocate() {
  const auto& segment = _sliceSegment->Value();
  const platform::core::Vec3& s = segment.NearStart;
  const platform::core::Vec3& e = segment.NearEnd;
  const platform::core::Vec2 d{e.x - s.x, e.y - s.y};
  // A stroke to the right gives 0 degrees, one straight up 90.
  const float angle = platform::core::Atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
  platform::scene::Transform& t = GetTransform();
  t.SetPosition({e.x, e.y, e.z - 0.4f});
  t.SetLocalRotation(platform::core::IdentityQuat());
  // The flash picture lies along the diagonal, hence the 45 degrees.
  t.Rotate({0, 0, 1}, angle - 45, platform::scene::Space::Self);
  // Each slice restarts the time: one made 0.1 s into a 0.2 s flash keeps it up until 0.3 s.
  _timeToHide = GetEngine().Time().RealTime() + _timeVisible;
  if (Quendrix::DataAssets::OnOrAbsent(_flashes)) {
    SetVisible(true);
    if (_nudge) _nudge->Push({-d.x, -d.y, -(e.z - s.z)}, 0.05f, 3);
  }
  if (_sliceSound) _sliceSound->Play();
  if (!_goreSounds.empty()) {
    auto* gore = _goreSounds[size_t(platform::core::Random::Shared().Range(0, int(_goreSounds.size())))];
    // A null entry can be drawn too and then stays silent.
    if (gore) gore->Play();
  }
}

}  // namespace Hacklands
