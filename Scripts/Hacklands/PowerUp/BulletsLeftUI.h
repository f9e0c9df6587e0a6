#pragma once
#include <vector>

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

  void DeclareLinks(platform::scene::Links& links) const override;
  std::vector<platform::ui::Image*> _images;

  void OnFirstFrame() override;
  void OnDestroy() override;
  void Refresh();

 private:
  bool _subscribed = false;
};

}  // namespace Hacklands
