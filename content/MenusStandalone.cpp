/*
 * Builds the menus without a running game. The constructor fills the engine's registry and gathers
 * pointers to looks, ids, record and statistics in Setup, which both Build methods then hand to
 * the screen builders.
 */
#include "content/MenusStandalone.h"

#include <filesystem>

#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "content/SavedRecord.h"
#include "content/Scenes/Statistics.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace content {

MenusStandalone::MenusStandalone(platform::scene::Engine& engine, const std::string& assetsFolder) : engine(engine) {
  auto& assets = engine.Assets();
  Look = LoadMenuLook(assets, assetsFolder);
  const std::filesystem::path folder(assetsFolder);
  const SavedRecord record =
      MakeSavedRecord(assets, (folder / "texts.json").string(), (folder / "modes.json").string());
  Sound = record.Sound;
  Music = record.Music;
  Blood = record.Blood;
  BloodShown = record.BloodShown;
  Flashes = record.Flashes;

  Setup.Assets = &assets;
  // Points into this object, so a copy's Setup would still refer to the Look of the object it was
  // copied from.
  Setup.Look = &Look;
  Setup.Ids = &LoadMenuIds(assets);
  Setup.Store = record.Store;
  Setup.Languages = record.Languages;
  Setup.Modes = record.Modes;
  Setup.Stats = &MakeSliceStats(assets);
}

MainMenuScreens& MenusStandalone::BuildMainMenu(int sceneIndex) {
  // Building again overwrites Main, so a reference returned earlier then shows the new screens.
  Main = BuildMainMenuScreens(engine.Scenes().LoadSceneNow(sceneIndex), Setup);
  return Main;
}

GameScreens& MenusStandalone::BuildGame(int sceneIndex) {
  Game = BuildGameScreens(engine.Scenes().LoadSceneNow(sceneIndex), Setup);
  return Game;
}

}  // namespace content
