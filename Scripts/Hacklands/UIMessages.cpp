/*
 * Colours the slots once on the first frame, then hands each new message to the slot whose turn it
 * is. Both ShowMessage variants share one index, so localized and plain texts take turns in the
 * same row.
 */
#include "Scripts/Hacklands/UIMessages.h"

#include "Quendrix/Scripts/LoopHelpers/Counter.h"
#include "Scripts/Hacklands/UIMessage.h"

namespace Hacklands {

void UIMessages::OnFirstFrame() {
  _currentMessageIndex = 0;
  if (_colors.empty()) return;
  size_t c = 0;
  for (UIMessage* message : _messages) {
    if (message) message->SetColor(_colors[c]);
    // Colours repeat when there are fewer than slots: two colours over three slots give 0, 1, 0.
    c = size_t(Quendrix::LoopHelpers::Counter::IncreaseWrapAround(int(c), int(_colors.size()) - 1));
  }
}

UIMessage* UIMessages::NextSlot() {
  if (_messages.empty()) return nullptr;
  UIMessage* slot = _messages[size_t(_currentMessageIndex)];
  _currentMessageIndex =
      Quendrix::LoopHelpers::Counter::IncreaseWrapAround(_currentMessageIndex, int(_messages.size()) - 1);
  return slot;
}

void UIMessages::ShowMessage(Quendrix::DataAssets::TextItem* text) {
  if (UIMessage* slot = NextSlot()) slot->SetText(text);
}

void UIMessages::ShowMessage(std::string_view text) {
  if (UIMessage* slot = NextSlot()) slot->SetText(text);
}

}  // namespace Hacklands
