#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace Quendrix::DataAssets {
class TextItem;
}

namespace Hacklands {

class UIMessage;

// The HUD's message display: a fixed set of message slots, each with a colour
// of its own, that take new messages in turn, so several can fade at once;
// a new message replaces the oldest slot even while it is still fading.
class UIMessages : public platform::scene::SceneComponent {
 public:
  std::vector<UIMessage*> _messages;
  std::vector<platform::core::Rgba> _colors;
  int _currentMessageIndex = 0;  // the slot of the next message

  void ShowMessage(Quendrix::DataAssets::TextItem* text);
  void ShowMessage(std::string_view text);

  void OnFirstFrame() override;

 private:
  // The slot for the next message, advancing the index; nullptr without slots.
  UIMessage* NextSlot();
};

}  // namespace Hacklands
