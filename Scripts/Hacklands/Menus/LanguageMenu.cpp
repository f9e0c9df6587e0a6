#include "Scripts/Hacklands/Menus/LanguageMenu.h"

#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"

namespace Hacklands {

const Quendrix::DataAssets::Identifier* LanguageMenu::CurrentLanguage() const {
  if (!_persistence || !_persistence->Data || !_persistence->Data->CurrentLanguage) return nullptr;
  return _persistence->Data->CurrentLanguage->Variable();
}

void LanguageMenu::ShowCallback(bool show) {
  if (show) {
    _currentLangage = CurrentLanguage();
    return;
  }
  if (_persistence && CurrentLanguage() != _currentLangage) _persistence->Save(false);
}

}  // namespace Hacklands
