/*
 * Builds a scene from a clock, a camera, a canvas with one line of text and an object that carries
 * the Loading component. The font, the outline and the text item come from the GameAssets passed
 * in, so these must be set up before the call. Loading is added last, when the text is already in
 * place.
 */
#include "content/Scenes/LoadingScene.h"

#include "Quendrix/Scripts/DataAssets/TextItem.h"
#include "Quendrix/Scripts/Scenes/Loading.h"
#include "content/Scenes/GameAssets.h"
#include "content/Scenes/SceneKit.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIRect.h"

namespace content {

void BuildLoadingScene(platform::scene::Scene& scene, GameAssets& game) {
  AddClock(scene);
  AddCamera(scene).SetDepth(100);  // drawn over the scene it replaces while both exist
  auto& canvas = scene.CreateObject("LoadingCanvas");
  canvas.AddComponent<platform::ui::UIRect>();
  canvas.AddComponent<platform::ui::Canvas>().SortOrder = 100;
  auto& line = scene.CreateObject("LoadingText", &canvas.GetTransform());
  // Covers the whole canvas, so the centre and middle alignment below puts the text in the middle
  // of the screen.
  line.AddComponent<platform::ui::UIRect>().StretchToParent();
  auto& label = line.AddComponent<platform::ui::TextLabel>();
  label.SetFont(game.Look.Bold);
  label.SetFontMaterial(game.Look.Outline);
  label.SetFontSize(40);
  label.SetAlignment(platform::ui::HorizontalAlign::Center, platform::ui::VerticalAlign::Middle);
  const auto* text = game.Menus.Assets->Require<Quendrix::DataAssets::TextItem>("menu.loading");
  // Without the text item the line falls back to three dots.
  label.SetText(text ? text->GetText() : "...");
  scene.CreateObject("Loading").AddComponent<Quendrix::Scenes::Loading>();
}

}  // namespace content
