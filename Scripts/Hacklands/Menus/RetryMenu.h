#pragma once
#include "Scripts/Hacklands/Menus/InstantMenu.h"

namespace Hacklands {

// Offers another game or the way back to the main menu after a game over;
// its buttons call the game controller.
class RetryMenu : public InstantMenu {};

}  // namespace Hacklands
