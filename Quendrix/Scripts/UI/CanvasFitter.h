#pragma once
#include "platform/scene/SceneComponent.h"

namespace platform::ui {
class Canvas;
}

namespace Quendrix::UI {

// Keeps a canvas's whole reference layout on screen whatever the window's
// shape: it scales by width on screens narrower than the reference and by
// height on wider ones, so a portrait layout is never cut on a tall phone
// or a landscape window.
class CanvasFitter : public platform::scene::SceneComponent {
 public:
  // Authored: the canvas to fit.
  platform::ui::Canvas* _canvas = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  void OnUpdate() override;
};

}  // namespace Quendrix::UI
