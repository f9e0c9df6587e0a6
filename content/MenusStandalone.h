#pragma once
// The menus on their own, without the rest of the game: the texts, the
// saved record with its settings, and the menus of one scene, in an engine
// whose systems are already added. The menu pictures program and the menu
// tests use it; the game's scenes build their menus with the builders of
// Menus.h around their own controllers.
#include <string>

#include "content/Menus.h"

namespace Quendrix::DataAssets {
class PrefsToggle;
}
namespace platform::scene {
class Engine;
}

namespace content {

struct MenusStandalone {
  // Loads the texts and makes the record and its settings in `engine`'s registry.
  MenusStandalone(platform::scene::Engine& engine, const std::string& assetsFolder);

  // Loads an empty scene numbered `sceneIndex` and builds the screens of the
  // main-menu scene or of the game scene into it.
  MainMenuScreens& BuildMainMenu(int sceneIndex);
  GameScreens& BuildGame(int sceneIndex);

  platform::scene::Engine& engine;
  MenuLook Look;
  MenuSetup Setup;
  Quendrix::DataAssets::PrefsToggle *Sound = nullptr, *Music = nullptr, *Blood = nullptr;
  Quendrix::DataAssets::PrefsToggle *BloodShown = nullptr, *Flashes = nullptr;
  MainMenuScreens Main;
  GameScreens Game;
};

}  // namespace content
