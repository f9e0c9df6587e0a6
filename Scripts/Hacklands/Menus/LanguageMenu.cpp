/*
 * Compares the language at show with the one at hide, by identifier pointer, to decide whether the
 * store is saved.
 */
#include "Scripts/Hacklands/Menus/LanguageMenu.h"

#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "platform/scene/Links.h"

namespace Hacklands {

const Quendrix::DataAssets::Identifier* LanguageMenu::CurrentLanguage() const {
  // A missing record or language variable reads as null, so null at both show and hide counts as
  // no change.
  if (!_persistence->Data || !_persistence->Data->CurrentLanguage) return nullptr;
  return _persistence->Data->CurrentLanguage->Variable();
}

void LanguageMenu::ShowCallback(bool show) {
  if (show) {
    _currentLangage = CurrentLanguage();
    return;
  }
  if (CurrentLanguage() != _currentLangage) _persistence->Save(false);
}

void LanguageMenu::DeclareLinks(platform::scene::Links& links) const {
  InstantMenu::DeclareLinks(links);
  links.Required("_persistence", _persistence);
}

}  // namespace Hacklands
