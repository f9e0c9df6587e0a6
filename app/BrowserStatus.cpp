/*
 * Describes the running game to the page as one JSON text, gathered afresh on each call from the
 * engine's scenes, assets and renderer. The program hands over the engine first; until then the
 * answer is an empty object. Once there is an engine, values whose source is absent are mostly
 * left out, so the page must expect keys to be missing.
 */
#include "app/BrowserStatus.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/LaunchZombie.h"
#include "Scripts/Hacklands/SliceStats/SliceStats.h"
#include "content/ModeTable.h"
#include "content/Scenes/GameAssets.h"
#include "content/Scenes/PlayLog.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIRect.h"

namespace app {

namespace {

// The page asks from outside the frame loop; this is the one engine it asks about.
platform::scene::Engine* statusEngine = nullptr;

void AddControls(platform::scene::Scene& scene, int screenHeight, double pagePerPixel, nlohmann::json& out) {
  std::vector<platform::scene::SceneObject*> roots;
  scene.GetRootObjects(roots);
  std::vector<platform::ui::Selectable*> controls;
  for (auto* root : roots) root->GetComponentsInChildren(controls, false);
  for (auto* control : controls) {
    const auto& object = control->Object();
    const auto* rect = object.GetComponent<platform::ui::UIRect>();
    if (!control->Interactable() || !rect) continue;
    platform::core::Vec3 c[4];
    rect->GetWorldCorners(c);
    // Corners 0 and 2 are averaged to get the middle of the control.
    const double x = (c[0].x + c[2].x) / 2, y = (c[0].y + c[2].y) / 2;
    // Screen y counts up from the bottom and page y down from the top, hence the flip. With a
    // height of 1920, a pixel ratio of 2 and a centre at (540, 480) the page gets [270, 720]. A
    // later control of the same name replaces the earlier one.
    out[object.Name()] = {x * pagePerPixel, (screenHeight - y) * pagePerPixel};
  }
}

// Zombies of the scene in flight now (launched and not yet parked again).
int ZombiesInPlay(platform::scene::Scene& scene) {
  std::vector<platform::scene::SceneObject*> roots;
  scene.GetRootObjects(roots);
  std::vector<Hacklands::LaunchZombie*> zombies;
  for (auto* root : roots) root->GetComponentsInChildren(zombies, true);
  int inPlay = 0;
  for (const auto* zombie : zombies) inPlay += zombie->State() == Hacklands::LaunchFlight::STATE::IN_PLAY;
  return inPlay;
}

}  // namespace

// Keeps the pointer without owning it, so the engine must outlive the page's questions.
void SetBrowserStatusEngine(platform::scene::Engine* engine) { statusEngine = engine; }

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE const char* hacklands_status() {
  // Static, so the returned pointer stays valid after the call; the next call overwrites the text,
  // so a caller copies it first.
  static std::string text;
  nlohmann::json status = nlohmann::json::object();
  if (auto* engine = app::statusEngine) {
    auto& scenes = engine->Scenes();
    auto* active = scenes.ActiveScene();
    status["scene"] = active ? active->BuildIndex() : -1;
    status["zombiesInPlay"] = active ? app::ZombiesInPlay(*active) : 0;
    if (const auto* game = engine->Assets().Find<content::GameAssets>(content::GameAssets::kName)) {
      if (game->Log && game->Log->Score) status["score"] = game->Log->Score->Value();
      if (game->Log) status["cuts"] = game->Log->TotalCuts() + game->Log->CutsInPlay();
      if (game->Stats) {
        int sliced = 0;  // body parts and props sliced in the game on screen (or the last one)
        for (const auto* stat : game->Stats->Stats) sliced += stat->CurrentAmount();
        status["sliced"] = sliced;
      }
      nlohmann::json highScores = nlohmann::json::object();  // by mode name
      // Scores and modes are matched by index up to the shorter list; a mode without a score
      // variable gets no key.
      for (size_t i = 0; i < game->HighScores.size() && i < game->Menus.Modes->Modes.size(); ++i)
        if (game->HighScores[i]) highScores[game->Menus.Modes->Modes[i].Name] = game->HighScores[i]->Value();
      status["highScores"] = std::move(highScores);
      if (game->Sound) status["sound"] = game->Sound->On();
    }
    const auto* render = engine->Get<platform::render::RenderSystem>();
    const int height = render ? render->ScreenHeight() : 0;
    const double pagePerPixel = 1.0 / emscripten_get_device_pixel_ratio();
    nlohmann::json controls = nlohmann::json::object();
    // Controls come from every loaded scene, while the zombie count reads the active one alone.
    for (size_t i = 0; i < scenes.LoadedCount(); ++i)
      app::AddControls(scenes.LoadedScene(i), height, pagePerPixel, controls);
    status["buttons"] = std::move(controls);
  }
  text = status.dump();
  return text.c_str();
}
