/*
 * Shows the lives as icons that are lit, fading or lost. A change of the lives variable reaches
 * Apply, which updates the lit flags and starts pulses, and OnUpdate runs the pulses down in
 * unscaled time. OnFirstFrame sizes the per-icon lists before it subscribes, because Apply indexes
 * them.
 */
#include "Scripts/Hacklands/LivesIndicator.h"

#include "Quendrix/Scripts/Core/TheTime.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/GameMode.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "platform/core/PortableMath.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"

namespace Hacklands {

namespace {
using Callback = platform::core::Delegate<void()>;
}

void LivesIndicator::OnFirstFrame() {
  ShowForMode();
  _pulseLeft.assign(_icons.size(), 0.0f);
  _lit.assign(_icons.size(), false);
  if (_currentLives)
    _subscription = _currentLives->OnChanged.Subscribe(Callback::Bind<&LivesIndicator::LivesChanged>(this));
  Apply(false);
}

void LivesIndicator::OnEnable() { ShowForMode(); }

void LivesIndicator::LivesChanged() { Apply(true); }

void LivesIndicator::Apply(bool pulse) {
  const int lives = _currentLives ? _currentLives->Value() : 0;
  for (size_t i = 0; i < _icons.size(); ++i) {
    platform::ui::Image* icon = _icons[i];
    const bool lit = int(i) < lives;
    // Only an icon that was lit until now counts as lost, so one already out does not pop again.
    const bool lost = _lit[i] && !lit;
    _lit[i] = lit;
    if (!icon) continue;
    if (lit || (lost && pulse && _pulseTime > 0)) {
      _pulseLeft[i] = lit ? 0 : _pulseTime;
      icon->SetColor(lit ? _litColor : _flashColor);
    } else if (_pulseLeft[i] <= 0) {
      // Reached only with no pulse running; a fading icon is left to OnUpdate.
      icon->SetColor(_lostColor);
    }
    // A life regained during a pop would otherwise leave its icon enlarged.
    if (lit) icon->GetTransform().SetLocalScale({1, 1, 1});
  }
}

void LivesIndicator::ShowForMode() {
  const GameMode* mode = _currentGamemode ? _currentGamemode->Reference : nullptr;
  const bool show = mode && mode->GameOverWhenOutOfLives;
  for (platform::ui::Image* icon : _icons)
    if (icon) icon->Object().SetActive(show);
}

void LivesIndicator::OnUpdate() {
  const float dt = Quendrix::Core::TheTime::UnscaledDeltaTime();
  for (size_t i = 0; i < _icons.size(); ++i) {
    if (_pulseLeft[i] <= 0 || !_icons[i]) continue;
    _pulseLeft[i] -= dt;
    platform::ui::Image& icon = *_icons[i];
    if (_pulseLeft[i] <= 0) {
      icon.GetTransform().SetLocalScale({1, 1, 1});
      icon.SetColor(_lostColor);
      continue;
    }
    const float t = 1 - _pulseLeft[i] / _pulseTime;
    // Half a sine wave: with 0.25 of 0.5 seconds left, t is 0.5 and the scale peaks at 1.45; at
    // both ends it is 1.
    const float scale = 1 + (_pulseScale - 1) * platform::core::Sin(platform::core::kPi * t);
    icon.GetTransform().SetLocalScale({scale, scale, 1});
    icon.SetColor(platform::core::Rgba::Lerp(_flashColor, _lostColor, t));
  }
}

}  // namespace Hacklands
