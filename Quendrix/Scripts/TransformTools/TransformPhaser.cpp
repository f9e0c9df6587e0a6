/*
 * Forwards phaser values to the transform: the first frame subscribes DoPhase, which then runs on
 * each publication. Without a phaser the controls do nothing and the angles read 0.
 */
#include "Quendrix/Scripts/TransformTools/TransformPhaser.h"

#include "Quendrix/Scripts/Phaser/Phaser.h"
#include "platform/scene/Transform.h"

namespace Quendrix::TransformTools {

void TransformPhaser::Stop() {
  if (_phaser) _phaser->Stop();
}

void TransformPhaser::Restart() {
  if (_phaser) _phaser->Restart();
}

float TransformPhaser::AngleX() const { return _phaser ? _phaser->GetAngle(0) : 0.0f; }
float TransformPhaser::AngleY() const { return _phaser ? _phaser->GetAngle(1) : 0.0f; }
float TransformPhaser::AngleZ() const { return _phaser ? _phaser->GetAngle(2) : 0.0f; }

void TransformPhaser::DoPhase(std::span<const float> values) {
  // Returning here leaves the last phase and the transform unchanged and notifies no listener.
  if (values.size() < 3) return;
  _phase = platform::core::Vec3(values[0], values[1], values[2]);
  platform::scene::Transform& t = GetTransform();
  switch (_mode) {
    case MODE::ROTATION:
      t.SetLocalEulerAngles(_phase);
      break;
    case MODE::MOVE:
      t.SetLocalPosition(_phase);
      break;
    case MODE::SCALE:
      t.SetLocalScale(_phase);
      break;
  }
  // Invoked after the transform is written, so listeners that read it find the new values.
  OnPhase.Invoke(_phase);
}

void TransformPhaser::OnFirstFrame() {
  if (!_phaser) return;
  _subscription = _phaser->OnPhase.Subscribe<&TransformPhaser::DoPhase>(this);
}

}  // namespace Quendrix::TransformTools
