/*
 * Samples the pointer once per update and keeps the slice plane's trail short by expiring old
 * points. The first update only initializes; each later one ages the trail, then either stops the
 * stroke or writes a near/far pair and gives its slot a full life. The life array runs parallel to
 * the plane's rings, so both must have the same capacity. The length variable is shared with the
 * plane, so changing it here moves the plane's tail.
 */
#include "Scripts/Slice/SlicePointFeeder.h"

#include <algorithm>

#include "Quendrix/Scripts/DataAssets/AudioEvent.h"
#include "Scripts/Slice/SlicePlane.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Links.h"

namespace Quendrix::Slicer {

namespace {
constexpr float kMaxDelta = 0.1f;
constexpr float kMinMove = 0.001f;  // world units the far point must move to add a sample
}  // namespace

void SlicePointFeeder::OnUpdate() {
  switch (_state) {
    case STATE::LIMBO:
      Initialize();
      _state = STATE::IDLE;
      break;
    case STATE::IDLE:
      SetPoints();
      break;
  }
}

void SlicePointFeeder::Initialize() {
  const int capacity = std::max(_maxPoints, 1);
  _slicePlane->Initialize(capacity);
  _lifeTime.assign(size_t(capacity), 0.0f);
  _touchDown->SetValue(false);
  _input = GetEngine().Get<platform::input::Input>();
  _runningOnTouchDevice = _input && !_input->MousePresent() && _input->TouchSupported();
}

// Shortens the trail from the tail: with 5 live points and 2 expired, the length becomes 3 and the
// head stays. Life is tested before dt is taken off, so a sample still counts in the update that
// uses it up and goes in the next one.
void SlicePointFeeder::Decay() {
  const auto& time = GetEngine().Time();
  float dt = IgnoreTimeScale ? time.UnscaledDeltaTime() : time.DeltaTime();
  // The clamp limits what a long stall can age: a fresh sample with a LifeTime of 0.1 drops to 0
  // at worst and survives that update.
  if (dt < 0 || dt > kMaxDelta) dt = kMaxDelta;
  const int capacity = int(_lifeTime.size());
  const int length = _length->Value();
  const int walk = std::min(length, capacity);
  int expired = 0;
  for (int k = 0, i = _slicePlane->GetTailIndex(); k < walk; ++k) {
    float& life = _lifeTime[size_t(i)];
    if (life <= 0) ++expired;
    life -= dt;
    i = i >= capacity - 1 ? 0 : i + 1;
  }
  _length->SetValue(std::max(length - expired, 0));
}

// Leaves the points in place to fade through Decay; the flag makes the next sample start a new
// trail.
void SlicePointFeeder::StopStroke() {
  _reset = true;
  if (OnSliceStopped) OnSliceStopped();
  _touchDown->SetValue(false);
}

void SlicePointFeeder::SetPoints() {
  // Ageing comes before the early returns, so the trail also fades while paused or without a
  // touch, and a sample written below keeps its full life this frame.
  Decay();
  if (Paused || !_input) {
    StopStroke();
    return;
  }

  bool active = false;
  platform::core::Vec2 screen{0, 0};
  if (!_runningOnTouchDevice && MouseInput) {
    active = _input->GetMouseButton(platform::input::kMouseLeft);
    screen = _input->MousePosition();
  } else {
    for (const platform::input::Touch& touch : _input->Touches()) {
      if (touch.fingerId != FingerId) continue;
      active = true;
      screen = touch.position;
      break;
    }
  }
  if (!active) {
    StopStroke();
    return;
  }

  if (_sliceSound) _sliceSound->Play();
  float farZ = FarSliceZ;
  if (FarSliceZ != FarSliceTopZ) {
    // The far distance follows the height in the view: with 1 at the bottom, 2 at the top and a
    // height of 1000, a touch 250 above the bottom gets 1.25.
    const auto rect = _camera->PixelRect();
    // A collapsed view (a minimised window) has no height to tilt over.
    if (rect.height > 0) farZ = FarSliceZ + (screen.y - rect.y) * (FarSliceTopZ - FarSliceZ) / rect.height;
  }
  _newPoint = {screen.x, screen.y, farZ};
  const platform::core::Vec3 far = _camera->ScreenToWorldPoint(_newPoint);
  _newPoint.z = NearSliceZ;
  const platform::core::Vec3 near = _camera->ScreenToWorldPoint(_newPoint);

  // A resting finger overwrites the head and renews its life, while the older points run out
  // behind it.
  const bool add = _slicePlane->FarDistanceToHead(far) > kMinMove;
  const int index = _slicePlane->SetPoint(near, far, add);
  _lifeTime[size_t(index)] = LifeTime;
  // Cutting the length to 1 after the write leaves just the new head, so no quad joins the
  // previous stroke's end to this one's start.
  if (_reset) {
    if (OnSlicing) OnSlicing();
    _reset = false;
    _length->SetValue(1);
  }
  _touchDown->SetValue(true);
}

void SlicePointFeeder::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_camera", _camera);
  links.Required("_length", _length);
  links.Required("_touchDown", _touchDown);
  links.Required("_slicePlane", _slicePlane);
  links.Optional("_sliceSound", _sliceSound);  // without one, strokes are silent
}

}  // namespace Quendrix::Slicer
