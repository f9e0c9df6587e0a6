#include "content/Scenes/LeaderboardsPanel.h"

#include "Scripts/Hacklands/LeaderboardsScreen.h"
#include "content/MenusBuilder.h"
#include "content/Scenes/GameAssets.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace content {

using namespace content::menus;

Hacklands::LeaderboardsScreen& BuildLeaderboardsScreen(platform::scene::Scene& scene, GameAssets& game) {
  Builder b(scene, game.Menus);
  SceneObject& canvas = b.Canvas("LeaderboardsCanvas", 50);
  auto& screen = canvas.AddComponent<Hacklands::LeaderboardsScreen>();
  screen._boards = game.Leaderboards;
  SceneObject& panel = b.Stretch(canvas, "LeaderboardsPanel");
  b.Fill(panel, "Shade", kBackdrop);
  b.Panel(panel, {0, 20}, {460, 700});
  LabelStyle title;
  title.Size = 44;
  title.Color = kGold;
  b.Label(panel, "menu.leaderboards", {0, 310}, {420, 70}, title);
  LabelStyle heading;
  heading.Size = 30;
  heading.Color = kPale;
  LabelStyle row;
  row.Size = 28;
  row.Bold = false;
  const char* boards[2] = {"menu.classic", "menu.clown"};
  for (int board = 0; board < 2; ++board) {
    const float top = board == 0 ? 230.0f : -40.0f;
    b.Label(panel, boards[board], {0, top}, {400, 48}, heading);
    for (int i = 0; i < Hacklands::LeaderboardsScreen::kRows; ++i)
      screen._rows[board].push_back(&b.PlainLabel(panel, "Row", {0, top - 44.0f * float(i + 1)}, {300, 40}, row));
  }
  platform::ui::Button& close = b.TextButton(panel, "menu.back", {0, -290}, {300, 76}, kGrey, 28);
  close.OnClicked.Add(platform::core::Delegate<void()>::Bind<&Hacklands::LeaderboardsScreen::Close>(&screen));
  screen._panel = &panel;
  return screen;
}

}  // namespace content
