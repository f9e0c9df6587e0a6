#include "Scripts/Hacklands/Menus/SettingsMenu.h"

#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Scripts/Hacklands/Menus/SettingsPanel.h"
#include "platform/scene/Links.h"
#include "platform/ui/Toggle.h"

namespace Hacklands {

void SettingsMenu::ShowCallback(bool show) {
  if (!show) return;
  _soundToggle->SetIsOn(_soundSetting->On());
  _musicToggle->SetIsOn(_musicSetting->On());
  _settingsPanel->Refresh();
}

void SettingsMenu::DeclareLinks(platform::scene::Links& links) const {
  InstantMenu::DeclareLinks(links);
  links.Required("_soundSetting", _soundSetting);
  links.Required("_soundToggle", _soundToggle);
  links.Required("_musicSetting", _musicSetting);
  links.Required("_musicToggle", _musicToggle);
  links.Required("_settingsPanel", _settingsPanel);
}

}  // namespace Hacklands
