#pragma once
#include <string_view>

#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace platform::ui {
class TextLabel;
}
namespace Quendrix::DataAssets {
class TextItem;
}
namespace Quendrix::UI {
class TmpTextSetter;
}

namespace Hacklands {

// One HUD message slot: a label that appears opaque at its start scale and,
// over 1 / _speed seconds of game time, fades out while its scale moves to
// the end scale; it switches the label off when the fade is done.
class UIMessage : public platform::scene::SceneComponent {
 public:
  Quendrix::UI::TmpTextSetter* _text = nullptr;
  platform::ui::TextLabel* _uiText = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;
  float _startScale = 1;
  float _endScale = 1;
  float _percentage = 1;  // progress of the current message; 1 = nothing showing
  float _speed = 1;       // messages per second of game time

  // Shows a localized text, following language changes while it shows.
  void SetText(Quendrix::DataAssets::TextItem* text);
  // Shows a plain text (count-down numbers).
  void SetText(std::string_view text);
  void SetColor(const platform::core::Rgba& color);

  void OnUpdate() override;

 private:
  void Start();
};

}  // namespace Hacklands
