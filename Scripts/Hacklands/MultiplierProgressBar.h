#pragma once
#include "platform/core/Subscription.h"
#include "platform/scene/SceneComponent.h"

namespace platform::ui {
class Image;
class TextLabel;
}  // namespace platform::ui
namespace Quendrix::Variables {
class IntVariable;
}

namespace Hacklands {

// The HUD bar of how far the score is from the current multiplier level's
// start (_min) to the next level (_max); the multiplier's text shows only
// above 1. Redrawn on the frame after the score or the multiplier changed.
class MultiplierProgressBar : public platform::scene::SceneComponent {
 public:
  platform::ui::Image* _image = nullptr;
  Quendrix::Variables::IntVariable* _min = nullptr;
  Quendrix::Variables::IntVariable* _max = nullptr;
  Quendrix::Variables::IntVariable* _currentScore = nullptr;
  Quendrix::Variables::IntVariable* _currentMultiplier = nullptr;
  platform::ui::TextLabel* _multiplierText = nullptr;
  bool _updateBar = false;

  void OnFirstFrame() override;
  void OnUpdate() override;

  // (score - min) / (max - min); 0 when the bounds leave no range.
  static float Fill(int score, int min, int max);

 private:
  void UpdateBar() { _updateBar = true; }
  platform::core::Subscription _multiplierChanged;
  platform::core::Subscription _scoreChanged;
};

}  // namespace Hacklands
