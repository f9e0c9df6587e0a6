#pragma once
#include "Scripts/Hacklands/Menus/SettingsMenu.h"

namespace Hacklands {

// The pause screen of a game: resume, language, the settings switches and
// the way back to the main menu.
class OptionsMenu : public SettingsMenu {};

}  // namespace Hacklands
