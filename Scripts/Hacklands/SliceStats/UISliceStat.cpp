#include "Scripts/Hacklands/SliceStats/UISliceStat.h"

#include <string>

#include "Quendrix/Scripts/UI/TmpTextSetter.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "platform/scene/Links.h"
#include "platform/ui/TextLabel.h"

namespace Hacklands {

void UISliceStat::OnFirstFrame() {
  _name->Text = _sliceStat->DisplayName;
  _name->Initialize();
  Refresh();
}

void UISliceStat::Refresh() {
  _current->SetText(std::to_string(_sliceStat->CurrentAmount()));
  _highest->SetText(std::to_string(_sliceStat->Highest()));
  _allTime->SetText(std::to_string(_sliceStat->AllTimeAmount()));
}

void UISliceStat::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_sliceStat", _sliceStat);
  links.Required("_name", _name);
  links.Required("_current", _current);
  links.Required("_highest", _highest);
  links.Required("_allTime", _allTime);
}

}  // namespace Hacklands
