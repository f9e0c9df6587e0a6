#include "content/Scenes/LeaderboardsPanel.h"

#include "Quendrix/Scripts/UI/TmpTextSetter.h"
#include "Scripts/Hacklands/LeaderboardsScreen.h"
#include "content/MenusBuilder.h"
#include "content/ModeTable.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace content {

using namespace content::menus;

namespace {

// The screen covers the main menu completely: its buttons must not show through.
constexpr Rgba kShade{kBackdrop.r, kBackdrop.g, kBackdrop.b, 1};

// Per board, the board's ranks in a narrow column on the left and the
// player's best games as a table on the right; x of each table column.
constexpr float kRankX = -182, kRankWidth = 124;
constexpr float kGameX[4] = {-72, 28, 120, 205};
constexpr float kGameWidth[4] = {85, 115, 70, 100};
constexpr float kRowStep = 30;

// The boards share the space between the title and the close button.
constexpr float kFirstBoardTop = 325, kBoardsHeight = 600;

// One board, headed by its mode's button text.
void BuildBoard(Builder& b, SceneObject& panel, Hacklands::LeaderboardsScreen& screen, const ModeEntry& mode,
                float top) {
  LabelStyle heading;
  heading.Size = 30;
  heading.Color = kGold;
  b.Label(panel, mode.Button.c_str(), {0, top}, {400, 44}, heading);
  LabelStyle source;
  source.Size = 16;
  source.Bold = false;
  source.Color = kPale;
  source.Align = platform::ui::HorizontalAlign::Left;
  screen._source.push_back(b.Label(panel, "board.on_this_device", {kRankX - 20, top - 42}, {170, 26}, source)
                               .Object()
                               .GetComponent<Quendrix::UI::TmpTextSetter>());
  LabelStyle caption;
  caption.Size = 20;
  caption.Color = kPale;
  b.Label(panel, "board.your_best_games", {kGameX[1] + 20, top - 42}, {360, 30}, caption);
  caption.Size = 17;
  caption.Bold = false;
  const char* columns[4] = {"hud.score", "board.date", "hud.time", "board.cuts"};
  for (int c = 0; c < 4; ++c) b.Label(panel, columns[c], {kGameX[c], top - 72}, {kGameWidth[c], 26}, caption);

  LabelStyle rank;
  rank.Size = 24;
  rank.Bold = false;
  rank.Align = platform::ui::HorizontalAlign::Left;
  LabelStyle cell;
  cell.Size = 20;
  cell.Bold = false;
  auto& ranks = screen._rows.emplace_back();
  auto& games = screen._games.emplace_back();
  for (int i = 0; i < Hacklands::LeaderboardsScreen::kRows; ++i) {
    const float y = top - 102 - kRowStep * float(i);
    ranks.push_back(&b.PlainLabel(panel, "Rank", {kRankX, y}, {kRankWidth, 28}, rank));
    Hacklands::LeaderboardsScreen::GameRow row;
    platform::ui::TextLabel** cells[4] = {&row.Score, &row.Day, &row.Time, &row.Cuts};
    for (int c = 0; c < 4; ++c) *cells[c] = &b.PlainLabel(panel, "Game", {kGameX[c], y}, {kGameWidth[c], 28}, cell);
    games.push_back(row);
  }
}

}  // namespace

Hacklands::LeaderboardsScreen& BuildLeaderboardsScreen(platform::scene::Scene& scene, const MenuSetup& setup,
                                                       Hacklands::Leaderboards* boards) {
  Builder b(scene, setup);
  SceneObject& canvas = b.Canvas("LeaderboardsCanvas", 50);
  auto& screen = canvas.AddComponent<Hacklands::LeaderboardsScreen>();
  screen._boards = boards;
  screen._onlineText = b.Text("board.online");
  screen._localText = b.Text("board.on_this_device");
  SceneObject& panel = b.Stretch(canvas, "LeaderboardsPanel");
  b.Fill(panel, "Shade", kShade);
  b.Panel(panel, {0, 15}, {528, 860});
  LabelStyle title;
  title.Size = 40;
  title.Color = kGold;
  b.Label(panel, "menu.leaderboards", {0, 395}, {420, 56}, title);
  // One board per mode, in the order of the leaderboards' identifiers.
  static const std::vector<ModeEntry> kNone;
  const std::vector<ModeEntry>& modes = setup.Modes ? setup.Modes->Modes : kNone;
  for (size_t i = 0; i < modes.size(); ++i)
    BuildBoard(b, panel, screen, modes[i], kFirstBoardTop - kBoardsHeight / float(modes.size()) * float(i));
  platform::ui::Button& close = b.TextButton(panel, "menu.back", {0, -330}, {300, 76}, kGrey, 28);
  close.OnClicked.Add(platform::core::Delegate<void()>::Bind<&Hacklands::LeaderboardsScreen::Close>(&screen));
  screen._panel = &panel;
  return screen;
}

}  // namespace content
