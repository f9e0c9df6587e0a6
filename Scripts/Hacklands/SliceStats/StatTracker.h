#pragma once
// Sits on a body part and counts one slice of its kind every time that body
// part is sliced.
#include "platform/core/Subscription.h"
#include "platform/scene/SceneComponent.h"

namespace Quendrix::DismemberDoll {
class BodyPart;
}

namespace Hacklands {

class SliceStat;

class StatTracker : public platform::scene::SceneComponent {
 public:
  Quendrix::DismemberDoll::BodyPart* _bodyPart = nullptr;
  SliceStat* _stat = nullptr;

  void OnFirstFrame() override;

 private:
  void SlicedHandler(Quendrix::DismemberDoll::BodyPart& part);

  // The part subscribed to, so the same one is left however _bodyPart changes.
  platform::core::Subscription _subscription;
};

}  // namespace Hacklands
