#pragma once
#include "Scripts/Hacklands/Menus/InstantMenu.h"

namespace Hacklands {

// Asks whether to leave the game; its buttons call the scene's controller.
class ExitMenu : public InstantMenu {};

}  // namespace Hacklands
