#include "Scripts/Hacklands/SliceStats/UISliceStat.h"

#include <string>

#include "Quendrix/Scripts/UI/TmpTextSetter.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "platform/scene/Links.h"
#include "platform/ui/TextLabel.h"

namespace Hacklands {

namespace {

void Write(platform::ui::TextLabel* label, int amount) {
  if (label) label->SetText(std::to_string(amount));
}

}  // namespace

void UISliceStat::OnFirstFrame() {
  if (_name) {
    _name->Text = _sliceStat->DisplayName;
    _name->Initialize();
  }
  Refresh();
}

void UISliceStat::Refresh() {
  if (!_sliceStat) return;  // enabled before it is wired, when added outside a build
  Write(_current, _sliceStat->CurrentAmount());
  Write(_highest, _sliceStat->Highest());
  Write(_allTime, _sliceStat->AllTimeAmount());
}

void UISliceStat::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_sliceStat", _sliceStat);
  // A row shows whichever of its name and amounts it has labels for.
  links.Optional("_name", _name);
  links.Optional("_current", _current);
  links.Optional("_highest", _highest);
  links.Optional("_allTime", _allTime);
}

}  // namespace Hacklands
