/*
 * Builds the scenes and templates for real, then joins the link faults and the missing asset names
 * into one list of lines.
 */
#include "content/Scenes/SceneLinks.h"

#include "content/Game.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"

namespace content {

std::vector<std::string> CheckSceneLinks(platform::scene::Engine& engine) {
  auto& scenes = engine.Scenes();
  // The game scene is loaded last because the templates are instantiated into it next.
  for (const int scene : {kSplashScene, kMainMenuScene, kLoadingScene, kGameScene}) scenes.LoadSceneNow(scene);
  // Templates are also instantiated while playing (zombies, effects, backgrounds): each once here.
  platform::scene::Scene& game = *scenes.GetSceneByBuildIndex(kGameScene);
  for (const platform::scene::ObjectTemplate* tmpl : engine.Assets().All<platform::scene::ObjectTemplate>())
    if (tmpl->HasBuilder()) game.Instantiate(*tmpl);
  // Read after the templates are instantiated, so that their links are covered too.
  std::vector<std::string> faults = scenes.LinkFaults();
  const std::vector<std::string>& names = engine.Assets().MissingNames();
  faults.insert(faults.end(), names.begin(), names.end());
  return faults;
}

}  // namespace content
