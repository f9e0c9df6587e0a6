/*
 * Hit-tests pointers against button rectangles and publishes the result as flags. The first update
 * sizes the arrays, the second consumes the initially set go request, and scanning starts on the
 * third. Each scan gathers hits in a scratch array before publishing them.
 */
#include "Quendrix/Scripts/UI/Buttons/TouchButtonGroup.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Links.h"
#include "platform/ui/Image.h"

namespace Quendrix::UI::Buttons {

using platform::core::Vec2;
using platform::core::Vec3;

void TouchButtonGroup::OnUpdate() {
  switch (_state) {
    case STATE::LIMBO:
      // The count is taken only here, so _buttons must not shrink afterwards, and buttons added
      // later go untested.
      _totalButtons = int(_buttons.size());
      IsInside.assign(size_t(_totalButtons), false);
      _tempInside.assign(size_t(_totalButtons), false);
      _state = STATE::DISABLED;
      break;
    case STATE::DISABLED:
      if (_go) {
        _go = false;
        _state = STATE::ACTIVE;
      }
      break;
    case STATE::ACTIVE:
      if (_stop) {
        _stop = false;
        // Without this, a button held at the moment of stopping would stay reported as pressed
        // while disabled.
        std::fill(IsInside.begin(), IsInside.end(), false);
        _state = STATE::DISABLED;
        break;
      }
      Scan();
      break;
  }
}

void TouchButtonGroup::Scan() {
  std::fill(_tempInside.begin(), _tempInside.end(), false);
  if (const auto* input = GetEngine().Get<platform::input::Input>()) {
    if (input->TouchCount() > 0) {
      for (const auto& touch : input->Touches()) Test(touch.position);
    } else if (input->GetMouseButton(platform::input::kMouseLeft)) {
      Test(input->MousePosition());
    }
  }
  // Copied even when there was no input, which is how a released button returns to false.
  IsInside = _tempInside;
}

void TouchButtonGroup::Test(Vec2 screenPoint) {
  const Vec3 screen{screenPoint.x, screenPoint.y, 0};
  const Vec3 p = _camera ? _camera->ScreenToWorldPoint(screen) : screen;

  for (int i = 0; i < _totalButtons; ++i) {
    const platform::ui::Image* button = _buttons[size_t(i)];
    const platform::ui::UIRect* rect = button ? button->GetUIRect() : nullptr;
    if (!rect) continue;
    rect->GetWorldCorners(_corners.data());
    const Vec3& bottomLeft = _corners[0];
    const Vec3& topRight = _corners[2];
    const bool inside = bottomLeft.x <= p.x && p.x <= topRight.x && bottomLeft.y <= p.y && p.y <= topRight.y;
    // The OR keeps an earlier touch's hit when a later touch falls outside the same button.
    _tempInside[size_t(i)] = _tempInside[size_t(i)] || inside;
  }
}

void TouchButtonGroup::DeclareLinks(platform::scene::Links& links) const {
  links.Optional("_camera", _camera);  // without one, buttons are placed in screen pixels
}

}  // namespace Quendrix::UI::Buttons
