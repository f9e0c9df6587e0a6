#pragma once
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/scene/SceneComponent.h"

namespace platform::ui {
class Image;
}
namespace Quendrix::Variables {
class IntVariable;
}

namespace Hacklands {

// Shows the bullets left as the last images of a row of bullet slots.
class BulletsLeftUI : public platform::scene::SceneComponent {
 public:
  Quendrix::Variables::IntVariable* _bulletsLeft = nullptr;
  std::vector<platform::ui::Image*> _images;

  void OnFirstFrame() override;
  void Refresh();

 private:
  platform::core::Subscription _subscription;
};

}  // namespace Hacklands
