#include "Scripts/Hacklands/Menus/SettingsMenu.h"

#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Scripts/Hacklands/Menus/SettingsPanel.h"
#include "platform/ui/Toggle.h"

namespace Hacklands {

void SettingsMenu::ShowCallback(bool show) {
  if (!show) return;
  if (_soundSetting && _soundToggle) _soundToggle->SetIsOn(_soundSetting->On());
  if (_musicSetting && _musicToggle) _musicToggle->SetIsOn(_musicSetting->On());
  if (_settingsPanel) _settingsPanel->Refresh();
}

}  // namespace Hacklands
