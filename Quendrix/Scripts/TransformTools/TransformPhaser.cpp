#include "Quendrix/Scripts/TransformTools/TransformPhaser.h"

#include "Quendrix/Scripts/Phaser/Phaser.h"
#include "platform/scene/Links.h"
#include "platform/scene/Transform.h"

namespace Quendrix::TransformTools {

void TransformPhaser::Stop() { _phaser->Stop(); }

void TransformPhaser::Restart() { _phaser->Restart(); }

float TransformPhaser::AngleX() const { return _phaser->GetAngle(0); }
float TransformPhaser::AngleY() const { return _phaser->GetAngle(1); }
float TransformPhaser::AngleZ() const { return _phaser->GetAngle(2); }

void TransformPhaser::DoPhase(std::span<const float> values) {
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
  OnPhase.Invoke(_phase);
}

void TransformPhaser::OnFirstFrame() { _subscription = _phaser->OnPhase.Subscribe<&TransformPhaser::DoPhase>(this); }

void TransformPhaser::DeclareLinks(platform::scene::Links& links) const { links.Required("_phaser", _phaser); }

}  // namespace Quendrix::TransformTools
