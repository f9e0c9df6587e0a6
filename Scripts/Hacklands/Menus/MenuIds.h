#pragma once
#include "platform/scene/DataAsset.h"

namespace Quendrix::DataAssets {
class Identifier;
}

namespace Hacklands {

// Names each of the game's seven menus; the controllers ask their scene's
// menu manager for a menu by these identifiers, and each menu's ID is the
// identifier of the same name.
class MenuIds : public platform::scene::DataAsset {
 public:
  using Identifier = Quendrix::DataAssets::Identifier;

  const Identifier* MainMenu = nullptr;
  const Identifier* LanguageMenu = nullptr;
  const Identifier* OptionsMenu = nullptr;
  const Identifier* ExitMenu = nullptr;
  const Identifier* GameMenu = nullptr;
  const Identifier* GameOverMenu = nullptr;
  const Identifier* RetryMenu = nullptr;
};

}  // namespace Hacklands
