/*
 * Setting a text restarts the message through Start, which resets the progress to 0; OnUpdate then
 * drives alpha and scale from that progress until it reaches 1 and stays idle after that.
 */
#include "Scripts/Hacklands/UIMessage.h"

#include "Quendrix/Scripts/Core/TheTime.h"
#include "Quendrix/Scripts/UI/TmpTextSetter.h"
#include "platform/scene/Links.h"
#include "platform/scene/Transform.h"
#include "platform/ui/TextLabel.h"

namespace Hacklands {

void UIMessage::SetText(Quendrix::DataAssets::TextItem* text) {
  if (_text) {
    _text->Text = text;
    _text->Refresh();
  }
  Start();
}

void UIMessage::SetText(std::string_view text) {
  if (_text) {
    // The setter is emptied and refreshed before the plain text is written, so the plain text is
    // the last one set.
    _text->Text = nullptr;
    _text->Refresh();
  }
  _uiText->SetText(text);
  Start();
}

void UIMessage::SetColor(const platform::core::Rgba& color) { _uiText->SetColor(color); }

void UIMessage::Start() {
  _percentage = 0;
  _uiText->SetEnabled(true);
  _uiText->SetAlpha(1);
  _uiText->GetTransform().SetLocalScale({_startScale, _startScale, 1});
}

void UIMessage::OnUpdate() {
  if (_percentage >= 1) return;
  _percentage += Quendrix::Core::TheTime::DeltaTime() * _speed;
  // A frame can overshoot, as in 0.95 + 0.1 = 1.05; the clamp keeps alpha from going negative and
  // ends the scale exactly at _endScale.
  if (_percentage >= 1) {
    _uiText->SetEnabled(false);
    _percentage = 1;
  }
  _uiText->SetAlpha(1 - _percentage);
  // From scale 1 to 2, a progress of 0.25 gives 1.25.
  const float s = _startScale + (_endScale - _startScale) * _percentage;
  _uiText->GetTransform().SetLocalScale({s, s, 1});
}

void UIMessage::DeclareLinks(platform::scene::Links& links) const {
  links.Optional("_text", _text);  // without one, a message shows plain text only
  links.Required("_uiText", _uiText);
}

}  // namespace Hacklands
