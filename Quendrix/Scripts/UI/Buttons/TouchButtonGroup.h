#pragma once
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace platform::render {
class Camera;
}
namespace platform::ui {
class Image;
}

namespace Quendrix::UI::Buttons {

// Polls on-screen button rectangles: every frame while active it tests every
// touch (or, without touches, the held primary mouse button) against the
// buttons and publishes one flag per button, true while any pointer is inside
// it (edges included). Go() and Stop() switch it on and off.
class TouchButtonGroup : public platform::scene::SceneComponent {
 public:
  enum class STATE : int { LIMBO = 0, ACTIVE = 1, DISABLED = 2 };

  // Authored: converts screen points to world points; absent on a screen-space
  // canvas, whose world is the screen in pixels.
  const platform::render::Camera* _camera = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;
  // Authored: the button rectangles.
  std::vector<platform::ui::Image*> _buttons;

  // Per button: a touch or the held mouse is inside it this frame.
  std::vector<bool> IsInside;

  void Go() { _go = true; }
  void Stop() { _stop = true; }
  STATE State() const { return _state; }

  void OnFirstFrame() override { _state = STATE::LIMBO; }
  void OnUpdate() override;

 private:
  void Scan();
  void Test(platform::core::Vec2 screenPoint);

  STATE _state = STATE::LIMBO;
  bool _go = true;
  bool _stop = false;
  int _totalButtons = 0;
  std::vector<bool> _tempInside;
  std::array<platform::core::Vec3, 4> _corners{};
};

}  // namespace Quendrix::UI::Buttons
