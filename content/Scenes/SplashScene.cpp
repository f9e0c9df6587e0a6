#include "content/Scenes/SplashScene.h"

#include "Quendrix/Scripts/DataAssets/TextItem.h"
#include "Quendrix/Scripts/UI/TmpTextSetter.h"
#include "Quendrix/Scripts/Variables/Variables/TransformVariable.h"
#include "Scripts/Hacklands/GameMode.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "Scripts/Splash/Splash.h"
#include "content/Backdrops.h"
#include "content/Game.h"
#include "content/Scenes/GameAssets.h"
#include "content/Scenes/SceneKit.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"

namespace content {

void BuildSplashScene(platform::scene::Scene& scene, GameAssets& game) {
  AddClock(scene);
  CameraSettings view;
  view.position = {0, 0, -30};
  view.euler = {0, 0, 22};
  view.background = {0.16f, 0.02f, 0.03f, 1};
  platform::render::Camera& camera = AddCamera(scene, view);

  auto& root = scene.CreateObject("SplashContent");
  auto& logo = scene.CreateObject("Logo", &root.GetTransform());
  auto& title = logo.AddComponent<platform::render::TextMesh>();
  title.SetFont(game.Look.Bold);
  title.SetFontMaterial(game.Look.Outline);
  title.SetFontSize(36);
  title.SetCharacterSize(0.04f);
  title.SetColor({0.78f, 0.93f, 0.36f, 1});
  title.SetText("HACKLANDS");
  auto& tagline = scene.CreateObject("Tagline", &logo.GetTransform());
  tagline.GetTransform().SetLocalPosition({0, -2.4f, 0});
  auto& slogan = tagline.AddComponent<platform::render::TextMesh>();
  slogan.SetFont(game.Look.Regular);
  slogan.SetFontMaterial(game.Look.Outline);
  slogan.SetFontSize(36);
  slogan.SetCharacterSize(0.018f);
  slogan.SetColor({0.95f, 0.85f, 0.8f, 1});
  // In the stored language: the text follows the language the record publishes when the splash loads it.
  auto& sloganText = tagline.AddComponent<Quendrix::UI::TmpTextSetter>();
  sloganText._tmp3DText = &slogan;
  sloganText.Text = game.Menus.Assets->Find<Quendrix::DataAssets::TextItem>("splash.tagline");
  // The first mode's backdrop behind the name, far enough away to sit still while the camera rolls;
  // it grows past that scale only when a window's shape needs more to stay covered.
  if (auto* backdropView = game.Menus.Assets->Find<Quendrix::Variables::TransformVariable>(kBackdropView))
    backdropView->SetValue(&camera.GetTransform());
  const Hacklands::GameMode* first = game.Modes.empty() ? nullptr : game.Modes.front();
  if (const auto* backdrop = first ? first->BackgroundPrefab : nullptr)
    scene.Instantiate(*backdrop, {0, 0, 0}, platform::core::IdentityQuat(), &root.GetTransform())
        .GetTransform()
        .SetLocalScale({2.5f, 2.5f, 1});  // made for the game's nearer camera; this one rolls past its edges
  root.SetActive(false);

  auto& splash = scene.CreateObject("Splash").AddComponent<Quendrix::Scenes::Splash>();
  splash._persistence = game.Store;
  splash._root = &root;
  splash._logo = &logo.GetTransform();
  splash._camera = &camera.GetTransform();
  splash._thisSceneIndex = kSplashScene;
  splash._nextSceneIndex = kMainMenuScene;
  splash._loadingSceneIndex = kLoadingScene;
  splash._bloodToggle = game.Blood;
  logo.GetTransform().SetPosition(splash._logoPos);
  splash.Go();
  StartMusic(scene, game.AssetsFolder, game.Music);
}

}  // namespace content
