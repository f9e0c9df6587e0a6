#pragma once
#include "platform/core/Math.h"
#include "platform/core/Subscription.h"
#include "platform/scene/SceneComponent.h"

namespace platform::render {
class Sprite;
}
namespace platform::ui {
class TextLabel;
class Toggle;
}  // namespace platform::ui

namespace Quendrix::UI {

// Makes an on/off switch show its state: while on, its background image takes
// the "on" sprite and steps aside for the switch's check graphic; the "on"
// and "off" labels are shown one at a time and coloured for the state. With
// only an "off" label, that label stays visible and only its colour follows.
class ToggleImageSwapper : public platform::scene::SceneComponent {
 public:
  // Authored; the labels may be absent.
  platform::ui::Toggle* _toggle = nullptr;
  const platform::render::Sprite* _onSprite = nullptr;
  platform::ui::TextLabel* _textOff = nullptr;
  platform::ui::TextLabel* _textOn = nullptr;
  platform::core::Rgba _textOnColor{1, 1, 1, 1};
  platform::core::Rgba _textOffColor{0, 0, 0, 1};

  void OnFirstFrame() override;

 private:
  void ShowState(bool on);
  void UpdateLabels(bool on);

  platform::core::Subscription _subscription;
};

}  // namespace Quendrix::UI
