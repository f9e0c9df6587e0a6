/*
 * Multiplies colour by tint channel by channel, alpha included, and looks up the rectangle afresh
 * on each call.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/UIRect.h"

namespace platform::ui {

core::Rgba Graphic::DrawColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

UIRect* Graphic::GetUIRect() const { return Object().GetComponent<UIRect>(); }

}  // namespace platform::ui
