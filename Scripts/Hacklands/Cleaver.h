#pragma once
#include "platform/scene/SceneComponent.h"

namespace platform::render {
class Renderer;
}
namespace Quendrix::Slicer {
class SlicePlane;
}
namespace Quendrix::Variables {
class BoolVariable;
}

namespace Hacklands {

// The cleaver's image: follows the finger while a stroke is active and hides otherwise.
class Cleaver : public platform::scene::SceneComponent {
 public:
  Quendrix::Slicer::SlicePlane* _slicePlane = nullptr;
  Quendrix::Variables::BoolVariable* _touchDown = nullptr;
  platform::render::Renderer* _renderer = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  void HideCleaver();
  void UpdateCleaver();
};

}  // namespace Hacklands
