#include "Scripts/Hacklands/SliceStats/UISliceStat.h"

#include <string>

#include "Quendrix/Scripts/UI/TmpTextSetter.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "platform/ui/TextLabel.h"

namespace Hacklands {

namespace {

void Write(platform::ui::TextLabel* label, int amount) {
  if (label) label->SetText(std::to_string(amount));
}

}  // namespace

void UISliceStat::OnFirstFrame() {
  if (_name && _sliceStat) {
    _name->Text = _sliceStat->DisplayName;
    _name->Initialize();
  }
  Refresh();
}

void UISliceStat::Refresh() {
  if (!_sliceStat) return;
  Write(_current, _sliceStat->CurrentAmount());
  Write(_highest, _sliceStat->Highest());
  Write(_allTime, _sliceStat->AllTimeAmount());
}

}  // namespace Hacklands
