#pragma once
// The game's menus, built in code: the main-menu scene's main, language,
// statistics and exit screens and the game scene's in-game bar, options (the settings
// panel), language, exit, game-over and retry screens. Each screen is a
// menu of the scene's menu manager, laid out on a portrait canvas of
// 540 x 960 units that scales to any window, with every text localized.
//
// The builders wire what belongs to the menus themselves (the language
// buttons set the current language, the switches set their settings) and
// hand back the buttons that call the scene's controller, which binds them.
#include <array>
#include <string>
#include <vector>

#include "Scripts/Hacklands/PowerUp/PowerUpId.h"

namespace platform::render {
class Font;
class FontMaterial;
class Sprite;
}  // namespace platform::render
namespace platform::scene {
class AssetRegistry;
class Scene;
class SceneObject;
}  // namespace platform::scene
namespace platform::ui {
class Button;
class Toggle;
}  // namespace platform::ui
namespace Quendrix::DataAssets {
class AudioEvent;
class Identifier;
class IdentifierReference;
class TextList;
}  // namespace Quendrix::DataAssets
namespace Quendrix::Variables {
class BoolVariable;
class IntVariable;
}  // namespace Quendrix::Variables
namespace Quendrix::UI::Menu {
class MenuManager;
}
namespace Hacklands {
class GameModeReference;
class InstantMenu;
class MenuIds;
class Persistence;
class MainMenu;
class OptionsMenu;
class LanguageMenu;
class ExitMenu;
class GameMenu;
class GameOverMenu;
class RetryMenu;
class SettingsPanel;
class SliceStats;
}  // namespace Hacklands

namespace content {

class LanguageTable;
class ModeTable;

// Fonts and pictures the menus draw with; made once per run.
struct MenuLook {
  platform::render::Font* Regular = nullptr;
  platform::render::Font* Bold = nullptr;
  platform::render::FontMaterial* Outline = nullptr;
  platform::render::Sprite* Button = nullptr;
  // Panels for squarish, tall and wide sheets, so their corners stay round.
  platform::render::Sprite* Panel = nullptr;
  platform::render::Sprite* PanelTall = nullptr;
  platform::render::Sprite* PanelWide = nullptr;
  platform::render::Sprite* SwitchOff = nullptr;
  platform::render::Sprite* SwitchOn = nullptr;
  platform::render::Sprite* IconPause = nullptr;
  platform::render::Sprite* IconBack = nullptr;
};

// Finds or makes the menus' fonts and pictures in `assets`; the pictures are
// read from `assetsFolder`/textures/ui. A missing picture is reported in the
// log and drawn in the texture fallback colour; the menus still work.
MenuLook LoadMenuLook(platform::scene::AssetRegistry& assets, const std::string& assetsFolder);

// Finds or makes the menu identifiers, one per menu.
Hacklands::MenuIds& LoadMenuIds(platform::scene::AssetRegistry& assets);

// What the menus refer to. The texts are found in the registry by their ids
// (see assets/texts.json), so the texts must be loaded first.
struct MenuSetup {
  platform::scene::AssetRegistry* Assets = nullptr;
  const MenuLook* Look = nullptr;
  Hacklands::MenuIds* Ids = nullptr;
  // The store: its record gives the current language and the settings.
  Hacklands::Persistence* Store = nullptr;
  // The languages in TextList order, each with its button's text.
  const LanguageTable* Languages = nullptr;
  // Main-menu scene only: one mode button and one board per mode.
  const ModeTable* Modes = nullptr;
  // Main-menu scene only: the counters the statistics screen lists (none without it).
  Hacklands::SliceStats* Stats = nullptr;
  // Game scene only; each may be absent.
  Hacklands::GameModeReference* CurrentMode = nullptr;
  Quendrix::Variables::IntVariable* Score = nullptr;
  Quendrix::Variables::BoolVariable* NewHighScore = nullptr;  // the retry menu's "new best"
  Quendrix::Variables::IntVariable* Multiplier = nullptr;
  Quendrix::Variables::IntVariable* TimeLeft = nullptr;  // milliseconds
  Quendrix::DataAssets::AudioEvent* GameOverSound = nullptr;
};

// The switches of a settings panel.
struct SettingsSwitches {
  Hacklands::SettingsPanel* Panel = nullptr;
  platform::ui::Toggle* Sound = nullptr;
  platform::ui::Toggle* Music = nullptr;
  platform::ui::Toggle* Blood = nullptr;  // the blood colour
  platform::ui::Toggle* BloodShown = nullptr;
  platform::ui::Toggle* Flashes = nullptr;
};

// The main-menu scene's screens and the buttons its controller binds.
struct MainMenuScreens {
  Quendrix::UI::Menu::MenuManager* Manager = nullptr;
  Hacklands::MainMenu* Main = nullptr;
  Hacklands::LanguageMenu* Language = nullptr;
  Hacklands::InstantMenu* Statistics = nullptr;
  Hacklands::ExitMenu* Exit = nullptr;
  SettingsSwitches Settings;
  // SetGameMode(the mode at the same position of the mode table)
  std::vector<platform::ui::Button*> ModeButtons;
  platform::ui::Button* LanguageButton = nullptr;    // ShowLanguageMenu()
  platform::ui::Button* Leaderboards = nullptr;      // Leaderboards.ShowLeaderboards()
  platform::ui::Button* StatisticsButton = nullptr;  // ShowStatistics()
  platform::ui::Button* Quit = nullptr;              // Back(): the exit question
  platform::ui::Button* LanguageBack = nullptr;      // Back()
  platform::ui::Button* StatisticsBack = nullptr;    // Back()
  // Already set the language.
  std::vector<platform::ui::Button*> LanguageButtons;
  platform::ui::Button* Yes = nullptr;  // Yes()
  platform::ui::Button* No = nullptr;   // Back()
};

// The game scene's screens and the buttons its controller binds.
struct GameScreens {
  Quendrix::UI::Menu::MenuManager* Manager = nullptr;
  Hacklands::GameMenu* Game = nullptr;
  Hacklands::OptionsMenu* Options = nullptr;
  Hacklands::LanguageMenu* Language = nullptr;
  Hacklands::ExitMenu* Exit = nullptr;
  Hacklands::GameOverMenu* GameOver = nullptr;
  Hacklands::RetryMenu* Retry = nullptr;
  SettingsSwitches Settings;
  platform::ui::Button* Pause = nullptr;  // Back(): the options menu
  // LaunchBonusItem(id): each power-up's button, by id.
  std::array<platform::ui::Button*, Hacklands::kPowerUpCount> PowerUps{};
  platform::ui::Button* Resume = nullptr;          // Back(): back to the game
  platform::ui::Button* LanguageButton = nullptr;  // ShowLanguageMenu()
  platform::ui::Button* MainMenuButton = nullptr;  // ShowMainMenu()
  platform::ui::Button* Quit = nullptr;            // Quit(): the exit question
  platform::ui::Button* LanguageBack = nullptr;    // Back()
  // Already set the language.
  std::vector<platform::ui::Button*> LanguageButtons;
  platform::ui::Button* Yes = nullptr;            // Yes()
  platform::ui::Button* No = nullptr;             // Back()
  platform::ui::Button* RetryButton = nullptr;    // Retry()
  platform::ui::Button* RetryMainMenu = nullptr;  // ShowMainMenu()
};

MainMenuScreens BuildMainMenuScreens(platform::scene::Scene& scene, const MenuSetup& setup);
GameScreens BuildGameScreens(platform::scene::Scene& scene, const MenuSetup& setup);

}  // namespace content
