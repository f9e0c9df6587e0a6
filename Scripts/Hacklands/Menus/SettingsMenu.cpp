/*
 * Brings the switches of a settings menu in line with the stored settings each time it is shown;
 * hiding it does nothing.
 */
#include "Scripts/Hacklands/Menus/SettingsMenu.h"

#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Scripts/Hacklands/Menus/SettingsPanel.h"
#include "platform/scene/Links.h"
#include "platform/ui/Toggle.h"

namespace Hacklands {

void SettingsMenu::ShowCallback(bool show) {
  if (!show) return;
  // A switch is set only when both it and its setting are linked, so a menu with just the music
  // pair still works.
  if (_soundSetting && _soundToggle) _soundToggle->SetIsOn(_soundSetting->On());
  if (_musicSetting && _musicToggle) _musicToggle->SetIsOn(_musicSetting->On());
  if (_settingsPanel) _settingsPanel->Refresh();
}

void SettingsMenu::DeclareLinks(platform::scene::Links& links) const {
  InstantMenu::DeclareLinks(links);
  // A settings menu works with whichever of the switches it has.
  links.Optional("_soundSetting", _soundSetting);
  links.Optional("_soundToggle", _soundToggle);
  links.Optional("_musicSetting", _musicSetting);
  links.Optional("_musicToggle", _musicToggle);
  links.Optional("_settingsPanel", _settingsPanel);
}

}  // namespace Hacklands
