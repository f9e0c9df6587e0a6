/*
 * Builds the content that the scenes share, gathers it in one GameAssets object and then registers
 * the scenes on the engine. InstallGame runs the steps in a fixed order: the saved record comes
 * first, because its mode table and high scores feed the leaderboards and the rules; the cut
 * statistics follow, then props, waves and modes, then looks, sounds, the play log and the menu
 * setup. The parts hold plain pointers to assets in the engine's registry and often find each
 * other by name, so a lookup has to come after the step that registers its target.
 */
#include "content/Game.h"

#include <memory>

#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Quendrix/Scripts/Variables/Variables/BoolVariable.h"
#include "Quendrix/Scripts/Variables/Variables/FloatVariable.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Quendrix/Scripts/Variables/Variables/TransformVariable.h"
#include "Quendrix/Scripts/Variables/Variables/Vector3ArrayVariable.h"
#include "Scripts/Hacklands/GameMode.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "Scripts/Hacklands/Leaderboards.h"
#include "Scripts/Hacklands/MainMenuRoot.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "Scripts/Hacklands/SliceStats/SliceStats.h"
#include "Scripts/Slice/SlicePlane.h"
#include "Scripts/Slice/SliceSegmentVariable.h"
#include "content/Launchers.h"
#include "content/ModeTable.h"
#include "content/Modes.h"
#include "content/Props.h"
#include "content/SavedRecord.h"
#include "content/Scenes/GameAssets.h"
#include "content/Scenes/GameRecorder.h"
#include "content/Scenes/PlayLog.h"
#include "content/Scenes/Scenes.h"
#include "content/Scenes/Statistics.h"
#include "content/Waves.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/social/LeaderboardService.h"
#include "platform/social/OnlineBoards.h"

namespace content {

namespace {

using Quendrix::Variables::IntVariable;

// The saved record and what it refers to: texts and language, settings, high scores.
void MakeRecord(platform::scene::AssetRegistry& assets, GameAssets& game) {
  // The path of modes.json is passed here for the menu's mode table and again to LoadModes in
  // MakeRules, which looks the modes up by the names in this table, so both have to agree on them.
  const SavedRecord record =
      MakeSavedRecord(assets, platform::core::AssetPath("texts.json"), platform::core::AssetPath("modes.json"));
  game.Store = record.Store;
  game.Sound = record.Sound;
  game.Music = record.Music;
  game.Blood = record.Blood;
  game.BloodShown = record.BloodShown;
  game.Flashes = record.Flashes;
  game.HighScores = record.HighScores;
  game.Menus.Languages = record.Languages;
  game.Menus.Modes = record.Modes;
}

// Each mode's board, in the table's order.
void MakeLeaderboards(platform::scene::AssetRegistry& assets, GameAssets& game) {
  game.Leaderboards = &assets.Create<Hacklands::Leaderboards>("Leaderboards");
  // Clearing first drops any ids a new Leaderboards may start with, so that entry i is the board
  // of row i in the mode table.
  game.Leaderboards->_iosLeaderboardID.clear();
  for (const ModeEntry& mode : game.Menus.Modes->Modes) game.Leaderboards->_iosLeaderboardID.push_back(mode.Board);
  game.Leaderboards->_highScores = game.HighScores;
}

constexpr int kSlicePoints = 20;
constexpr float kSliceRadius = 0.1f;

// One slice plane per input, each with its own ring, sharing the blade's radius.
SliceAssets MakeSliceAssets(platform::scene::AssetRegistry& assets) {
  using namespace Quendrix::Variables;
  SliceAssets s;
  s.CurrentSlice = &assets.Create<Quendrix::Slicer::SliceSegmentVariable>("CurrentSlice");
  s.TouchDown = &assets.Create<BoolVariable>("TouchDown");
  s.WithRadius = &assets.Create<BoolVariable>("SliceWithRadius");
  s.Radius = &assets.Create<FloatVariable>("SliceRadius", kSliceRadius);
  // Starts equal to the blade's radius but is a separate variable, so a later change to
  // SliceRadius leaves it alone.
  s.InitialRadius = &assets.Create<FloatVariable>("InitialSliceRadius", kSliceRadius);
  for (int i = 0; i < 3; ++i) {
    const std::string n = "SlicePlane" + std::to_string(i);
    auto& plane = assets.Create<Quendrix::Slicer::SlicePlane>(n);
    plane._headIndex = &assets.Create<IntVariable>(n + ".Head", -1);
    plane._length = &assets.Create<IntVariable>(n + ".Length");
    plane._scanLines = &assets.Create<IntVariable>(n + ".ScanLines", 1);
    plane._nearPoints = &assets.Create<Vector3ArrayVariable>(n + ".Near");
    plane._farPoints = &assets.Create<Vector3ArrayVariable>(n + ".Far");
    // All three planes point at the same switch and the same radius, so a change made through one
    // plane reaches the others. BuildPowerUps takes both variables from a single plane and so
    // affects every finger's blade.
    plane._sliceWithRadius = s.WithRadius;
    plane._radius = s.Radius;
    plane.Initialize(kSlicePoints);
    s.Planes[i] = &plane;
  }
  return s;
}

// The rules' content: props, waves, the modes and their live counters.
void MakeRules(platform::scene::Engine& engine, GameAssets& game) {
  auto& assets = engine.Assets();
  // Without a physics world only the layer rules are skipped; the rest of the content is still
  // made.
  if (auto* physics = engine.Get<platform::physics::PhysicsWorld>()) ApplyZombieLayerRules(*physics, game.Layers);
  game.Props = InstallProps(assets, game.Layers);
  // The zombie's meshes and wound caps are made here, at start-up, rather than
  // in the frame that first builds a game's scene (about 15 ms).
  InstallLaunchZombie(assets, game.Layers);
  LoadWaves(assets, platform::core::AssetPath("waves.json"));
  const ModesLoadResult modes = LoadModes(assets, platform::core::AssetPath("modes.json"));
  game.CurrentMode = modes.Current;
  // Each table row gets a slot even when Find returns null, which keeps the indices of game.Modes
  // in step with Menus.Modes. GameAssets::Mode passes over the null slots.
  for (const ModeEntry& mode : game.Menus.Modes->Modes)
    game.Modes.push_back(assets.Find<Hacklands::GameMode>(mode.Name));
  game.Lives = assets.Find<IntVariable>(kCurrentLives);
  game.TimeLeft = assets.Find<IntVariable>(kTimeLeft);
  game.StopMoanSounds = &assets.FindOrCreate<Quendrix::DataAssets::GameEvent>(
      "StopMoanSounds", [&]() -> auto& { return assets.Create<Quendrix::DataAssets::GameEvent>("StopMoanSounds"); });
  game.StopClownSounds = &assets.FindOrCreate<Quendrix::DataAssets::GameEvent>(
      "StopClownSounds", [&]() -> auto& { return assets.Create<Quendrix::DataAssets::GameEvent>("StopClownSounds"); });
}

}  // namespace

// Returns the first mode whose name matches exactly, or null when there is none, so a caller has
// to check the result.
Hacklands::GameMode* GameAssets::Mode(std::string_view name) const {
  for (Hacklands::GameMode* mode : Modes)
    if (mode && mode->Name() == name) return mode;
  return nullptr;
}

void InstallGame(platform::scene::Engine& engine, const GameSettings& settings) {
  // Seeding comes before any content is made, so random draws from the shared generator during
  // installation follow the seed too.
  platform::core::Random::Shared().Seed(settings.seed);
  // A new run of the application: the statistics file is read on the first main-menu visit.
  Hacklands::MainMenuRoot::_firstTime = true;

  auto& assets = engine.Assets();
  auto& game = assets.Create<GameAssets>(GameAssets::kName);
  game.AssetsFolder = platform::core::AssetRoot();
  game.Look = LoadMenuLook(assets, game.AssetsFolder);
  MakeRecord(assets, game);

  MakeLeaderboards(assets, game);
  game.Stats = &MakeSliceStats(assets);
  // Set here and not in MakeLeaderboards, which runs before the cut statistics exist.
  game.Leaderboards->_cutStats = FindCutCounters(assets);
  // Has to follow the statistics, because InstallLaunchZombie requires ZombieStat as soon as the
  // template is installed, not when a zombie is first built.
  MakeRules(engine, game);
  game.Slice = MakeSliceAssets(assets);
  game.Effects = LoadEffectsLook(assets, game.AssetsFolder);
  game.FloaterTarget = &assets.Create<Quendrix::Variables::TransformVariable>("FloaterTarget");
  game.ScoreFloater = &ScoreFloaterTemplate(assets, game.Effects, game.FloaterTarget);
  game.TimeFloater = &TimeFloaterTemplate(assets, game.Effects, game.FloaterTarget);
  game.Sounds = LoadGameSounds(assets, game.AssetsFolder);
  game.SliceSounds = LoadSliceSounds(assets, game.AssetsFolder);
  game.Moans = LoadMoanSounds(assets, game.AssetsFolder);
  game.Log = &assets.Create<PlayLog>(PlayLog::kName);
  // BuildPlayField asks the registry for the same two names, so the log watches the very variables
  // that the score manager is given.
  game.Log->Score = assets.Find<IntVariable>(kCurrentScore);
  game.Log->Multiplier = assets.Find<IntVariable>(kCurrentMultiplier);
  game.Log->Mode = game.CurrentMode;
  engine.AddSystem<PlayLogWatcher>(*game.Log);
  GameRecorder* recorder = game.Recorder = &assets.Create<GameRecorder>(GameRecorder::kName);
  // The callback outlives this function. It holds the engine by reference and the recorder by
  // pointer, so both have to live as long as the online boards may call it.
  if (auto* online = engine.Get<platform::social::OnlineBoards>())
    online->SetGameSource([&engine, recorder](const std::string& board, int64_t score) {
      return recorder->EndGame(engine, board, score);
    });

  game.Menus.Assets = &assets;
  // Points into the GameAssets object itself, so that object must stay at its address while menus
  // are in use.
  game.Menus.Look = &game.Look;
  game.Menus.Ids = &LoadMenuIds(assets);
  game.Menus.Store = game.Store;
  game.Menus.Stats = game.Stats;

  // The platform signs the player in as the game starts, so that every game over reaches the boards.
  if (auto* boards = engine.Get<platform::social::LeaderboardService>(); boards && !boards->IsSignedIn())
    boards->SignIn([](bool) {});

  // Comes last so that the scenes are registered with a game whose fields are all filled in.
  RegisterScenes(engine, game, settings);
}

}  // namespace content
