#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Subscription.h"
#include "platform/scene/SceneComponent.h"

namespace platform::ui {
class Image;
}
namespace Quendrix::Variables {
class IntVariable;
}

namespace Hacklands {

class GameModeReference;

// The lives left, as a row of icons in the in-game bar: icon i is lit while
// more than i lives are left, so the rightmost goes first. A life lost makes
// its icon pop and fade to the lost colour over _pulseTime seconds of real
// time. The icons are shown only when the current mode ends when out of
// lives (checked each time the bar is shown). Set up on its first frame,
// once the content has wired it.
class LivesIndicator : public platform::scene::SceneComponent {
 public:
  // Authored.
  GameModeReference* _currentGamemode = nullptr;
  Quendrix::Variables::IntVariable* _currentLives = nullptr;
  std::vector<platform::ui::Image*> _icons;  // left to right
  platform::core::Rgba _litColor{1, 1, 1, 1};
  platform::core::Rgba _flashColor{1, 0.3f, 0.22f, 1};  // where a lost life's fade starts
  platform::core::Rgba _lostColor{0.32f, 0.32f, 0.36f, 0.45f};
  float _pulseTime = 0.5f;    // seconds
  float _pulseScale = 1.45f;  // largest size of a popping icon

  void OnEnable() override;
  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  void LivesChanged();
  // Lights the icons for the current lives; with `pulse` an icon going out pops first.
  void Apply(bool pulse);
  void ShowForMode();

  std::vector<float> _pulseLeft;  // seconds, per icon
  std::vector<bool> _lit;
  platform::core::Subscription _subscription;
};

}  // namespace Hacklands
