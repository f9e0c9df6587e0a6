#include "content/MenusStandalone.h"

#include <filesystem>

#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "content/Scenes/Statistics.h"
#include "content/Texts.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace content {

namespace {

Quendrix::DataAssets::PrefsToggle* MakeSetting(platform::scene::AssetRegistry& assets, const char* key) {
  auto& toggle = assets.Create<Quendrix::DataAssets::PrefsToggle>(std::string("Setting.") + key);
  toggle.PreferenceKey = key;
  return &toggle;
}

}  // namespace

MenusStandalone::MenusStandalone(platform::scene::Engine& engine, const std::string& assetsFolder) : engine(engine) {
  auto& assets = engine.Assets();
  Look = LoadMenuLook(assets, assetsFolder);
  const TextsLoadResult texts = LoadTexts(assets, (std::filesystem::path(assetsFolder) / "texts.json").string());
  Sound = MakeSetting(assets, "SoundOn");
  Music = MakeSetting(assets, "MusicOn");
  Blood = MakeSetting(assets, "BloodRed");

  auto& store = assets.Create<Hacklands::Persistence>("Persistence");
  store.Data = std::make_unique<Hacklands::SaveData>();
  Hacklands::SaveData& record = *store.Data;
  record.Texts = texts.List;
  record.DefaultLanguage = texts.List->Languages.empty() ? nullptr : texts.List->Languages.front();
  record.CurrentLanguage =
      &assets.Create<Quendrix::DataAssets::IdentifierReference>("CurrentLanguage", record.DefaultLanguage);
  record.SoundSetting = Sound;
  record.MusicSettings = Music;
  record.BloodSettings = Blood;
  record._classicHighScore = &assets.Create<Quendrix::Variables::IntVariable>("ClassicHighScore");
  record._clownHighScore = &assets.Create<Quendrix::Variables::IntVariable>("ClownHighScore");

  Setup.Assets = &assets;
  Setup.Look = &Look;
  Setup.Ids = &LoadMenuIds(assets);
  Setup.Store = &store;
  Setup.Languages = texts.List;
  Setup.Stats = &MakeSliceStats(assets);
}

MainMenuScreens& MenusStandalone::BuildMainMenu(int sceneIndex) {
  Main = BuildMainMenuScreens(engine.Scenes().LoadSceneNow(sceneIndex), Setup);
  return Main;
}

GameScreens& MenusStandalone::BuildGame(int sceneIndex) {
  Game = BuildGameScreens(engine.Scenes().LoadSceneNow(sceneIndex), Setup);
  return Game;
}

}  // namespace content
