/*
 * Mirrors a toggle's state onto its background image and labels, once at start and then on each
 * change. Label properties are written only when they differ from the wanted value.
 */
#include "Quendrix/Scripts/UI/Buttons/ToggleImageSwapper.h"

#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"

namespace Quendrix::UI {

namespace {

// Comparing squared distance with squared tolerance avoids a square root.
bool Differ(const platform::core::Rgba& a, const platform::core::Rgba& b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  constexpr float kEpsilon = 1e-5f;
  return dr * dr + dg * dg + db * db + da * da >= kEpsilon * kEpsilon;
}

}  // namespace

void ToggleImageSwapper::OnFirstFrame() {
  if (!_toggle) return;
  _subscription = _toggle->OnValueChanged.Subscribe<&ToggleImageSwapper::ShowState>(this);
  // The subscription reports only later changes, so the initial state is applied by hand.
  ShowState(_toggle->IsOn());
}

void ToggleImageSwapper::ShowState(bool on) {
  // A missing or non-image graphic skips the sprite swap, but the labels still update.
  if (auto* image = _toggle ? dynamic_cast<platform::ui::Image*>(_toggle->TargetGraphic) : nullptr) {
    image->SetOverrideSprite(on ? _onSprite : nullptr);
    image->SetEnabled(!on);
  }
  UpdateLabels(on);
}

void ToggleImageSwapper::UpdateLabels(bool on) {
  using platform::core::Log;
  const platform::core::Rgba& c = on ? _textOnColor : _textOffColor;
  if (_textOff) {
    if (Differ(_textOff->Color(), c)) {
      Log::Write("Set color");
      _textOff->SetColor(c);
    }
    // The off label must be enabled exactly when the toggle is off, so equality means it is wrong.
    if (_textOn && _textOff->Enabled() == on) {
      Log::Write("Set viz");
      _textOff->SetEnabled(!on);
    } else if (!_textOff->Enabled() && !_textOn) {
      _textOff->SetEnabled(true);
    }
  }
  if (_textOn) {
    if (Differ(_textOn->Color(), c)) {
      Log::Write("Set color 2");
      _textOn->SetColor(c);
    }
    if (_textOn->Enabled() != on) {
      Log::Write("Set viz 2");
      _textOn->SetEnabled(on);
    }
  }
}

}  // namespace Quendrix::UI
