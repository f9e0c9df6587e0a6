/*
 * Picks each frame whether the canvas scales by width or height, by comparing aspect ratios, so
 * window resizes are followed.
 */
#include "Quendrix/Scripts/UI/CanvasFitter.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Links.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"

namespace Quendrix::UI {

void CanvasFitter::OnUpdate() {
  const auto* ui = GetEngine().Get<platform::ui::UISystem>();
  if (!ui) return;

  const platform::core::Vec2 screen = ui->ScreenSize();
  const platform::core::Vec2 reference = _canvas->ReferenceResolution;
  if (screen.y <= 0 || reference.y <= 0) return;
  // With a 1080x1920 reference (0.5625), a 1080x2400 screen (0.45) is narrower and gets 0,
  // matching width.
  _canvas->MatchWidthOrHeight = screen.x / screen.y > reference.x / reference.y ? 1.0f : 0.0f;
}

void CanvasFitter::DeclareLinks(platform::scene::Links& links) const { links.Required("_canvas", _canvas); }

}  // namespace Quendrix::UI
