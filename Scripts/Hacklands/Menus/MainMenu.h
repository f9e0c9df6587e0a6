#pragma once
#include "Scripts/Hacklands/Menus/SettingsMenu.h"

namespace Hacklands {

// The main-menu scene's first screen: the mode choice, the language and
// exit buttons and the settings switches.
class MainMenu : public SettingsMenu {};

}  // namespace Hacklands
