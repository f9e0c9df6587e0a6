#pragma once
#include "platform/core/Subscription.h"
#include "platform/scene/SceneComponent.h"

namespace platform::ui {
class Image;
}
namespace Quendrix::Variables {
class IntVariable;
}

namespace Hacklands {

// An icon filled by the share of a power-up that is left: current / full,
// empty when the full amount is not positive. Follows every change of the current value.
class PowerUpFill : public platform::scene::SceneComponent {
 public:
  platform::ui::Image* _icon = nullptr;

  void OnFirstFrame() override;
  void Refresh();

 protected:
  virtual Quendrix::Variables::IntVariable* Current() const = 0;
  virtual int Full() const = 0;

 private:
  platform::core::Subscription _subscription;
};

}  // namespace Hacklands
