#pragma once
// One row of the statistics screen: a counter's localized name and its
// current, best and all-time amounts, each in its own text label.
#include "platform/scene/SceneComponent.h"

namespace platform::ui {
class TextLabel;
}
namespace Quendrix::UI {
class TmpTextSetter;
}

namespace Hacklands {

class SliceStat;

class UISliceStat : public platform::scene::SceneComponent {
 public:
  SliceStat* _sliceStat = nullptr;
  // Each may be absent.
  Quendrix::UI::TmpTextSetter* _name = nullptr;
  platform::ui::TextLabel* _current = nullptr;
  platform::ui::TextLabel* _highest = nullptr;
  platform::ui::TextLabel* _allTime = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  void OnFirstFrame() override;
  // The amounts change while the row is hidden (the file is read, a game is
  // played), so each time it appears it shows them afresh.
  void OnEnable() override { Refresh(); }
  // Writes the three amounts into their labels.
  void Refresh();
};

}  // namespace Hacklands
