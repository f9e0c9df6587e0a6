#pragma once
// The whole game in a headless engine on a data folder of its own: the
// engine's systems with scripted input, the installed content and helpers to
// start a game of a mode, step until something holds and press Escape.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Quendrix/Scripts/Core/TheTime.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/GameMode.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "Scripts/Hacklands/GameRoot.h"
#include "Scripts/Hacklands/LaunchZombie.h"
#include "Scripts/Hacklands/MainMenuRoot.h"
#include "content/Game.h"
#include "content/Scenes/GameAssets.h"
#include "platform/app/EngineSystems.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace game_testing {

namespace fs = std::filesystem;

// A data folder removed when the test ends.
struct DataFolder {
  explicit DataFolder(const std::string& name)
      : path(fs::temp_directory_path() / ("hl-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~DataFolder() { fs::remove_all(path); }
  fs::path path;
};

class GameWorld {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit GameWorld(const fs::path& dataDir, uint64_t seed = 3) {
    Quendrix::Core::TheTime::ResetForTests();
    platform::app::EngineSystemsSettings systems;
    systems.dataDir = dataDir.string();
    systems.silent = true;
    systems.scriptedInput = true;
    platform::app::AddEngineSystems(engine, systems);
    content::GameSettings settings;
    settings.seed = seed;
    settings.dataDir = systems.dataDir;
    content::InstallGame(engine, settings);
    game = engine.Assets().Find<content::GameAssets>(content::GameAssets::kName);
    script = engine.Get<platform::input::ScriptedInput>();
  }
  ~GameWorld() { Quendrix::Core::TheTime::ResetForTests(); }

  // Loads the game scene straight away with `mode` applied, as the main menu would.
  void StartGame(Hacklands::GameMode* mode) {
    game->CurrentMode->Reference = mode;
    game->CurrentMode->ApplyGameMode();
    engine.Scenes().LoadSceneNow(content::kGameScene);
  }

  Hacklands::GameRoot* Root() {
    platform::scene::Scene* scene = engine.Scenes().GetSceneByBuildIndex(content::kGameScene);
    platform::scene::SceneObject* object = scene ? scene->FindObject("GameRoot") : nullptr;
    return object ? object->GetComponent<Hacklands::GameRoot>() : nullptr;
  }
  Hacklands::GameRoot::STATE State() { return Root() ? Root()->State() : Hacklands::GameRoot::STATE::LOADING; }

  // The zombies of the game scene in flight.
  std::vector<Hacklands::LaunchZombie*> Flying() {
    std::vector<Hacklands::LaunchZombie*> zombies, flying;
    std::vector<platform::scene::SceneObject*> roots;
    if (platform::scene::Scene* scene = engine.Scenes().GetSceneByBuildIndex(content::kGameScene))
      scene->GetRootObjects(roots);
    for (platform::scene::SceneObject* root : roots) root->GetComponentsInChildren(zombies, false);
    for (Hacklands::LaunchZombie* z : zombies)
      if (z->State() == Hacklands::LaunchZombie::STATE::IN_PLAY) flying.push_back(z);
    return flying;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      if (beforeFrame) beforeFrame();
      engine.RunFrame(kFrame);
    }
  }
  // Frames until `done` holds (checked after each frame); -1 when it does not within `limit`.
  int StepUntil(const std::function<bool()>& done, int limit = 60 * 60) {
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (done()) return i;
    }
    return -1;
  }
  int StepUntilState(Hacklands::GameRoot::STATE state, int limit = 60 * 60) {
    return StepUntil([&] { return State() == state; }, limit);
  }
  // Escape pressed now, released in the next frame.
  void Escape() { script->KeyPress(platform::input::Key::Escape); }

  int TimeLeft() const { return game->TimeLeft->Value(); }
  int Lives() const { return game->Lives->Value(); }
  float TimeScale() { return engine.Time().TimeScale(); }

  platform::scene::Engine engine;
  content::GameAssets* game = nullptr;
  platform::input::ScriptedInput* script = nullptr;
  std::function<void()> beforeFrame;
};

}  // namespace game_testing
