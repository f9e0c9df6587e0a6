#pragma once
#include "Scripts/Hacklands/Menus/InstantMenu.h"

namespace Quendrix::DataAssets {
class PrefsToggle;
}
namespace platform::ui {
class Toggle;
}

namespace Hacklands {

class SettingsPanel;

// A menu that carries the settings switches (the main menu, the options
// menu): when shown it copies the stored sound and music settings into their
// switches and lets its settings panel refresh the blood switch.
class SettingsMenu : public InstantMenu {
 public:
  // Authored; each may be absent.
  Quendrix::DataAssets::PrefsToggle* _soundSetting = nullptr;
  platform::ui::Toggle* _soundToggle = nullptr;
  Quendrix::DataAssets::PrefsToggle* _musicSetting = nullptr;
  platform::ui::Toggle* _musicToggle = nullptr;
  SettingsPanel* _settingsPanel = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

 protected:
  void ShowCallback(bool show) override;
};

}  // namespace Hacklands
