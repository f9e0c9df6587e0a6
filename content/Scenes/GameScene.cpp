#include "content/Scenes/GameScene.h"

#include "Quendrix/Scripts/Core/FieldOfViewLocker.h"
#include "Quendrix/Scripts/Core/GameEventListener.h"
#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Quendrix/Scripts/DataAssets/TextItem.h"
#include "Quendrix/Scripts/UI/CanvasFitter.h"
#include "Quendrix/Scripts/Variables/Variables/BoolVariable.h"
#include "Quendrix/Scripts/Variables/Variables/FloatVariable.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Quendrix/Scripts/Variables/Variables/TransformVariable.h"
#include "Scripts/Hacklands/BloodSplatter/SplatManager.h"
#include "Scripts/Hacklands/BonusItems/BonusItem.h"
#include "Scripts/Hacklands/GameMode.h"
#include "Scripts/Hacklands/GameRoot.h"
#include "Scripts/Hacklands/Gun.h"
#include "Scripts/Hacklands/PowerUp/PowerUpManager.h"
#include "Scripts/Hacklands/ScoreFloater.h"
#include "Scripts/Hacklands/ScoreManager.h"
#include "Scripts/Hacklands/SliceEffect.h"
#include "Scripts/Hacklands/TimeFloater.h"
#include "Scripts/Hacklands/UIMessages.h"
#include "Scripts/Slice/SliceLineRenderer.h"
#include "Scripts/Slice/SlicePlane.h"
#include "Scripts/Slice/SlicePointFeeder.h"
#include "Scripts/Slice/SliceScanner.h"
#include "content/Backdrops.h"
#include "content/Effects.h"
#include "content/Game.h"
#include "content/Launchers.h"
#include "content/Modes.h"
#include "content/PowerUpHud.h"
#include "content/Props.h"
#include "content/Scenes/GameAssets.h"
#include "content/Scenes/GameRecorder.h"
#include "content/Scenes/PlayLog.h"
#include "content/Scenes/SceneKit.h"
#include "content/Wiring.h"
#include "content/ZombieBloodBurst.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

namespace content {

namespace {

using Hacklands::GameRoot;
using Quendrix::Core::GameEventListener;
using Quendrix::DataAssets::GameEvent;
using Click = platform::core::Delegate<void()>;
using WithData = platform::core::Delegate<void(platform::scene::Object, platform::scene::Object)>;

// A listener on an object of its own, `name`, that relays the game event `event`.
GameEventListener& NamedListener(platform::scene::Scene& scene, GameAssets& game, const char* event, const char* name) {
  return Listen(scene.CreateObject(name), &Event(*game.Menus.Assets, event));
}

// The blade's trail behind one slicer: a bright, tapering swish through the
// plane's near points. A sample lives about a tenth of a second, so eight
// positions hold the whole live stroke and the taper spans it.
void AddTrail(platform::scene::Scene& scene, const Quendrix::Slicer::SlicePlane& plane,
              platform::render::Material& material) {
  auto& object = scene.CreateObject("SliceTrail");
  auto& line = object.AddComponent<platform::render::LineRenderer>();
  line.SetSharedMaterial(&material);
  line.SetPositionCount(8);
  line.SetUseWorldSpace(true);
  line.SetStartColor({0.95f, 0.98f, 1.0f, 1.0f});
  line.SetEndColor({0.45f, 0.7f, 1.0f, 0.0f});
  auto& trail = object.AddComponent<Quendrix::Slicer::SliceLineRenderer>();
  trail._lineRenderer = &line;
  trail._nearPoints = plane._nearPoints;
  trail._headIndex = plane._headIndex;
  trail._length = plane._length;
  trail._radius = plane._radius;
}

// The camera of play, at (0, 0, -10) looking along +Z: it shows the play area
// undistorted and whole in a window of any shape, and more around it.
platform::render::Camera& AddPlayCamera(platform::scene::Scene& scene, const PlayView& view) {
  CameraSettings settings;
  settings.position = {0, 0, -10};
  settings.fieldOfView = view.fieldOfView;
  platform::render::Camera& camera = AddCamera(scene, settings);
  auto& locker = camera.Object().AddComponent<Quendrix::CameraTools::FieldOfViewLocker>();
  locker._camera = &camera;
  locker.DesiredAspectWidth = view.aspectWidth;
  locker.DesiredAspectHeight = view.aspectHeight;
  locker.DesiredFieldOfView = view.fieldOfView;
  locker.Continuous = true;
  locker.Lock();  // the feeders unproject through it from their first frame
  return camera;
}

// One feeder per input: the mouse, and fingers 0 and 1, each with its trail.
void AddSlicers(platform::scene::Scene& scene, GameAssets& game, const platform::render::Camera& camera,
                GameRoot& root) {
  const SliceAssets& s = game.Slice;
  auto& assets = scene.GetEngine().Assets();
  platform::render::Material& trail =
      assets.FindOrCreate<platform::render::Material>("SliceTrail", [&]() -> platform::render::Material& {
        return assets.Create<platform::render::Material>("SliceTrail", platform::render::ShaderKind::Additive);
      });
  for (int i = 0; i < 3; ++i) {
    auto& feeder = scene.CreateObject("SliceFeeder").AddComponent<Quendrix::Slicer::SlicePointFeeder>();
    feeder._camera = &camera;
    feeder._slicePlane = s.Planes[i];
    feeder._length = s.Planes[i]->_length;
    feeder._touchDown = s.TouchDown;
    feeder.MouseInput = i == 0;
    feeder.FingerId = i == 0 ? 0 : i - 1;
    feeder.NearSliceZ = 5;
    feeder.FarSliceZ = 15;
    feeder.FarSliceTopZ = 15;
    auto& scanner = scene.CreateObject("SliceScanner").AddComponent<Quendrix::Slicer::SliceScanner>();
    scanner._slicePlane = s.Planes[i];
    scanner._currentSlice = s.CurrentSlice;
    scanner._layerMask = platform::physics::LayerBit(game.Layers.slice);
    root._sliceFeeders.push_back(&feeder);
    root._sliceScanners.push_back(&scanner);
    AddTrail(scene, *s.Planes[i], trail);
  }
}

using Quendrix::Variables::IntVariable;

// The cleaver and the gun follow the slicer of the primary pointer: the mouse where there is one.
Hacklands::PowerUpManager& AddPowerUps(platform::scene::Scene& scene, GameAssets& game, GameRoot& root,
                                       Hacklands::UIMessages& messages) {
  const auto* input = scene.GetEngine().Get<platform::input::Input>();
  const int primary = !input || input->MousePresent() ? 0 : 1;
  PowerUpSetup setup;
  setup.plane = game.Slice.Planes[primary];
  setup.touchDown = game.Slice.TouchDown;
  setup.scanners = root._sliceScanners;
  setup.layers = game.Layers;
  PowerUps powerUps = BuildPowerUps(scene, *game.Menus.Assets, setup);
  powerUps.manager->_defaultSliceRadius = game.Slice.InitialRadius;
  powerUps.manager->_messages = &messages;
  powerUps.manager->_activatePowerUpSound = game.Sounds.PowerUp;
  if (powerUps.gun) {
    powerUps.gun->_shootSound = game.Sounds.GunShot;
    powerUps.gun->_flashes = game.Flashes;
  }
  return *powerUps.manager;
}

// The HUD's own canvas under the menus: messages, the multiplier bar and where floaters fly to.
// It scales with the window like the menus' canvases, so the two stay in step on any shape.
Hacklands::UIMessages& AddHud(platform::scene::Scene& scene, GameAssets& game, const PlayField& field) {
  auto& assets = *game.Menus.Assets;
  auto& canvas = scene.CreateObject("Hud");
  canvas.AddComponent<platform::ui::UIRect>();
  auto& hud = canvas.AddComponent<platform::ui::Canvas>();
  hud.SortOrder = 5;
  canvas.AddComponent<Quendrix::UI::CanvasFitter>()._canvas = &hud;
  Hacklands::UIMessages& messages = BuildHudMessages(scene, canvas.GetTransform(), game.Effects);
  MultiplierBarSetup bar;
  bar.Lower = assets.Require<IntVariable>(kMultiplierLower);
  bar.Upper = assets.Require<IntVariable>(kMultiplierUpper);
  bar.Score = assets.Require<IntVariable>(kCurrentScore);
  bar.Multiplier = assets.Require<IntVariable>(kCurrentMultiplier);
  BuildMultiplierBar(scene, canvas.GetTransform(), game.Effects, bar);

  // Floaters fly in the play field towards the top of the view, where the score and clock are shown.
  auto& target = scene.CreateObject("FloaterTarget");
  target.GetTransform().SetPosition({0, 4.6f, 0});
  game.FloaterTarget->SetValue(&target.GetTransform());
  field.score->_messages = &messages;
  field.score->_floatScorePrefab = game.ScoreFloater;
  field.score->_floatTimePrefab = game.TimeFloater;
  field.score->_floaterParent = &scene.CreateObject("Floaters").GetTransform();
  // One score event a frame and a flight of under a second (two in slow motion): rarely more than 60
  // floaters at once. Each shows a long score once, so that its texts have their room before play.
  if (game.ScoreFloater)
    scene.Prewarm(*game.ScoreFloater, 64, field.score->_floaterParent, [](platform::scene::SceneObject& o) {
      if (auto* floater = o.GetComponent<Hacklands::ScoreFloater>()) floater->SetScore(88888, 88);
    });
  if (game.TimeFloater)
    scene.Prewarm(*game.TimeFloater, 6, nullptr, [](platform::scene::SceneObject& o) {
      if (auto* floater = o.GetComponent<Hacklands::TimeFloater>()) floater->SetTime(88);
    });
  field.score->_headshotSound = game.Sounds.HeadShot;
  field.score->_perfectSound = game.Sounds.Perfect;
  field.score->_multiplierSound = game.Sounds.MultiplierUp;
  field.score->_resetMultiplierSound = game.Sounds.MultiplierReset;
  field.score->_timeSound = game.Sounds.ExtraTime;
  return messages;
}

// The power-ups' indicators on the HUD canvas, under the bar's left half;
// built once the power-ups have made their counters.
void AddPowerUpHud(platform::scene::Scene& scene, const GameAssets& game, platform::scene::Transform& canvas,
                   const Hacklands::PowerUpManager& manager) {
  PowerUpHudSetup hud;
  hud.Manager = &manager;
  for (size_t id = 0; id < hud.Icons.size(); ++id)
    if (const Hacklands::BonusItem* item = game.Props.bonusItems[id].item) hud.Icons[id] = item->Icon;
  BuildPowerUpHud(scene, canvas, hud);
}

// The effects of play wait parked from the start, enough for the busiest
// waves, so that play allocates nothing when it gets busy.
void PrewarmEffects(platform::scene::Scene& scene, const GameAssets& game) {
  const ZombieBloodBursts bursts = ZombieBloodBurstTemplates(scene.GetEngine().Assets());
  for (const platform::scene::ObjectTemplate* burst : {bursts.red, bursts.green}) scene.Prewarm(*burst, 24);
  for (const platform::scene::ObjectTemplate* hit : {game.Props.brainHit, game.Props.barrelHit})
    if (hit) scene.Prewarm(*hit, 6);
  for (const PowerUpContent& powerUp : PowerUpTable())
    if (const Hacklands::BonusItem* item = game.Props.Bonus(powerUp.id).item; item && item->HitPrefab)
      scene.Prewarm(*item->HitPrefab, 2);
}

}  // namespace

void BuildGameScene(platform::scene::Scene& scene, GameAssets& game) {
  // Before anything of the scene is made: the game starts the same way each time.
  game.Recorder->BeginGame(scene.GetEngine(), game);
  auto& assets = *game.Menus.Assets;
  AddClock(scene);
  PlayFieldSettings fieldSettings;
  fieldSettings.layers = game.Layers;
  platform::render::Camera& camera = AddPlayCamera(scene, fieldSettings.view);
  if (auto* backdropView = assets.Require<Quendrix::Variables::TransformVariable>(kBackdropView))
    backdropView->SetValue(&camera.GetTransform());
  const PlayField field = BuildPlayField(scene, assets, camera, fieldSettings);

  auto& root = scene.CreateObject("GameRoot").AddComponent<GameRoot>();
  root._thisSceneIndex = kGameScene;
  root._loadingSceneIndex = kLoadingScene;
  root._mainMenuSceneIndex = kMainMenuScene;
  root._persistence = game.Store;
  root._leaderboards = game.Leaderboards;
  root._menus = game.Menus.Ids;
  root._currentGameMode = game.CurrentMode;
  root._sliceStats = game.Stats;
  root._currentLives = game.Lives;
  root._scoreManager = field.score;
  root._initalSliceRadius = game.Slice.InitialRadius;
  root._currentSliceRadius = game.Slice.Radius;
  for (const PowerUpContent& powerUp : PowerUpTable())
    root._powerUpRequests[powerUp.id]._launchEvent = game.Props.Bonus(powerUp.id).launch;
  root._stopClownSounds = game.StopClownSounds;
  root._stopMoanSounds = game.StopMoanSounds;
  root._waveManager = field.waves;
  AddSlicers(scene, game, camera, root);
  Hacklands::UIMessages& messages = AddHud(scene, game, field);
  root._messages = &messages;
  root._powerUps = &AddPowerUps(scene, game, root, messages);
  AddPowerUpHud(scene, game, *messages.GetTransform().Parent(), *root._powerUps);
  Hacklands::SplatManager& splats = BuildSplats(scene, game.Effects);
  splats._bloodShown = game.BloodShown;
  PrewarmEffects(scene, game);
  SliceEffectSetup flash = game.SliceSounds;
  flash.Segment = game.Slice.CurrentSlice;
  flash.SoundOn = game.Sound;
  AddSoundManager(scene, game.Sounds.All(), game.Sound);
  MoanerSetup moans;
  moans.Sounds = game.Moans;
  for (const Hacklands::GameMode* mode : game.Modes)
    if (mode) moans.Start.insert(moans.Start.end(), mode->MoanEvents.begin(), mode->MoanEvents.end());
  moans.Stop = game.StopMoanSounds;
  moans.SoundOn = game.Sound;
  BuildMoaner(scene, moans);
  BuildSliceEffect(scene, game.Effects, flash)._flashes = game.Flashes;

  MenuSetup setup = game.Menus;
  setup.CurrentMode = game.CurrentMode;
  setup.Score = assets.Require<Quendrix::Variables::IntVariable>(kCurrentScore);
  setup.NewHighScore = assets.Require<Quendrix::Variables::BoolVariable>(kNewHighScore);
  setup.Multiplier = assets.Require<Quendrix::Variables::IntVariable>(kCurrentMultiplier);
  setup.TimeLeft = game.TimeLeft;
  setup.GameOverSound = game.Sounds.GameOver;
  const GameScreens screens = BuildGameScreens(scene, setup);
  root._menuManager = screens.Manager;
  GameRoot* r = &root;
  for (platform::ui::Button* back : {screens.Pause, screens.Resume, screens.LanguageBack, screens.No})
    Bind(back, Click::Bind<&GameRoot::Back>(r));
  Bind(screens.LanguageButton, Click::Bind<&GameRoot::ShowLanguageMenu>(r));
  Bind(screens.MainMenuButton, Click::Bind<&GameRoot::ShowMainMenu>(r));
  Bind(screens.RetryMainMenu, Click::Bind<&GameRoot::ShowMainMenu>(r));
  Bind(screens.Quit, Click::Bind<&GameRoot::Quit>(r));
  Bind(screens.Yes, Click::Bind<&GameRoot::Yes>(r));
  Bind(screens.RetryButton, Click::Bind<&GameRoot::Retry>(r));

  // The events that reach the controller.
  NamedListener(scene, game, kZombieOffScreen, "LoseLifeListener").Response.Add(Click::Bind<&GameRoot::LoseLife>(r));
  // Each power-up's button throws its bonus item; slicing that item activates the power-up.
  for (const PowerUpContent& powerUp : PowerUpTable()) {
    Hacklands::PowerUpRequest* request = &root._powerUpRequests[powerUp.id];
    Bind(screens.PowerUps[size_t(powerUp.id)], Click::Bind<&Hacklands::PowerUpRequest::LaunchBonusItem>(request));
    const std::string listener = std::string(powerUp.name) + "Listener";
    NamedListener(scene, game, powerUp.hitEvent, listener.c_str())
        .Response.Add(Click::Bind<&Hacklands::PowerUpRequest::Activate>(request));
  }

  // Every cut leaves a splat where it was made.
  NamedListener(scene, game, kSliceEvent, "SplatListener")
      .ResponseWithData.Add(
          WithData::Bind<static_cast<void (Hacklands::SplatManager::*)(
              platform::scene::Object, platform::scene::Object)>(&Hacklands::SplatManager::AddSplat)>(&splats));

  // The run's play log counts cuts and head shots.
  NamedListener(scene, game, kSliceEvent, "CutCounter").ResponseWithData.Add(WithData::Bind<&PlayLog::OnCut>(game.Log));
  auto& scores = NamedListener(scene, game, kScoreEvent, "HeadShotCounter");
  scores.ResponseWithData.Add(WithData::Bind<&PlayLog::OnScore>(game.Log));
}

}  // namespace content
