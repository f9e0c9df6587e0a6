/*
 * Builds the game scene's screens under one canvas and registers them with that canvas's menu
 * manager. The exported function makes a Builder, then runs one helper per screen; each helper
 * creates a menu, fills its root with labels and buttons, and points the menu's fields at the
 * objects and variables it works with. Buttons the controller must bind go out through the shared
 * GameScreens, which holds plain pointers to scene objects. The setup's Assets, Look and Ids must
 * be set, since they are used unchecked, while an absent mode, store or counter leaves a null
 * reference or omits the lives row.
 */
#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "Quendrix/Scripts/UI/Menu/MenuManager.h"
#include "Quendrix/Scripts/UI/TmpTextSetter.h"
#include "Scripts/Hacklands/ClockText.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "Scripts/Hacklands/LivesIndicator.h"
#include "Scripts/Hacklands/Menus/ExitMenu.h"
#include "Scripts/Hacklands/Menus/GameMenu.h"
#include "Scripts/Hacklands/Menus/GameOverMenu.h"
#include "Scripts/Hacklands/Menus/LanguageMenu.h"
#include "Scripts/Hacklands/Menus/MenuIds.h"
#include "Scripts/Hacklands/Menus/OptionsMenu.h"
#include "Scripts/Hacklands/Menus/RetryMenu.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "content/Menus.h"
#include "content/MenusBuilder.h"
#include "content/PowerUpTable.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIRect.h"

namespace content {

using namespace menus;
namespace ui = platform::ui;

namespace {

// The life icon: a green zombie head with dark eye sockets, a stitched mouth
// and its brain showing, on a dark outline so it reads over any backdrop.
// Painted once per run from distances, so its edges are smooth.
const platform::render::Sprite* LifeIcon(platform::scene::AssetRegistry& assets) {
  // The painting runs when no sprite is registered under this id yet; later calls get the same
  // sprite back.
  return &assets.FindOrCreate<platform::render::Sprite>("ui/life", [&]() -> platform::render::Sprite& {
    constexpr int kSize = 64;
    // Both shapes return a signed distance: negative inside, zero on the edge, positive outside.
    // That lets min join shapes, max intersect them, and a subtracted constant grow them.
    const auto circle = [](float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; };
    // The half sizes include the rounding: at the right edge qx equals round, so the result is
    // round + 0 - round = 0.
    const auto box = [](float x, float y, float cx, float cy, float hw, float hh, float round) {
      const float qx = std::abs(x - cx) - hw + round, qy = std::abs(y - cy) - hh + round;
      return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - round;
    };
    std::vector<uint8_t> rgba(kSize * kSize * 4);
    for (int row = 0; row < kSize; ++row)
      for (int col = 0; col < kSize; ++col) {
        // Maps pixel centres to -1..1 with y up. One pixel is 2 / 64 = 0.03125 units, so column 0
        // is at x = -0.984 and row 0, the top, at y = 0.984.
        const float pixel = 2.0f / kSize, x = (col + 0.5f) * pixel - 1, y = 1 - (row + 0.5f) * pixel;
        // Turns a distance into coverage over a one-pixel ramp: 1 from half a pixel inside, 0.5 on
        // the edge, 0 from half a pixel outside.
        const auto cover = [pixel](float d) { return std::clamp(0.5f - d / pixel, 0.0f, 1.0f); };
        // The round skull joined with a rounded jaw. It reaches from y = 0.84 down to -0.78, which
        // leaves room for the outline within the picture.
        const float head = std::min(circle(x, y, 0, 0.14f, 0.7f), box(x, y, 0, -0.4f, 0.5f, 0.38f, 0.26f));
        // Growing the head by 0.1 units gives a rim of about three pixels. Pixels beyond it keep
        // this dark colour at zero alpha, so filtering the texture does not bleed a lighter tint
        // into the edge.
        Rgba c{0.05f, 0.08f, 0.04f, cover(head - 0.1f)};  // the outline
        // Later paint covers earlier paint, so the calls below run from back to front.
        const auto over = [&c](Rgba paint, float amount) {
          c = Rgba::Lerp(c, paint, amount);
          c.a = std::max(c.a, amount);
        };
        over({0.47f, 0.7f, 0.36f, 1}, cover(head));
        // The intersection with a head shrunk by 0.04 cuts the brain off just inside the skull,
        // leaving a thin green rim.
        over({0.86f, 0.5f, 0.56f, 1}, cover(std::max(circle(x, y, -0.26f, 0.62f, 0.26f), head + 0.04f)));
        for (const float side : {-1.0f, 1.0f}) {
          over({0.07f, 0.09f, 0.05f, 1}, cover(circle(x, y, side * 0.29f, 0.08f, 0.18f)));
          // The pupils sit at 0.25 against the sockets' 0.29, so both look slightly inwards.
          over({0.95f, 0.9f, 0.55f, 1}, cover(circle(x, y, side * 0.25f, 0.11f, 0.055f)));
        }
        float mouth = box(x, y, 0, -0.45f, 0.3f, 0.045f, 0.02f);
        for (const float sx : {-0.18f, 0.0f, 0.18f})
          mouth = std::min(mouth, box(x, y, sx, -0.45f, 0.025f, 0.12f, 0.01f));
        over({0.07f, 0.09f, 0.05f, 1}, cover(mouth));
        uint8_t* out = &rgba[(row * kSize + col) * 4];
        // The cast truncates, so the clamp must come first to keep each channel within 0 to 255.
        for (const float channel : {c.r, c.g, c.b, c.a}) *out++ = uint8_t(std::clamp(channel, 0.0f, 1.0f) * 255);
      }
    // The sprite points at the texture, so the texture is created first and kept in the registry
    // rather than as a local.
    auto& texture = assets.Create<platform::render::Texture>("ui/life.texture", kSize, kSize, std::move(rgba));
    return assets.Create<platform::render::Sprite>("ui/life", &texture);
  });
}

// The lives left, in the time's place beside the pause button (a mode is
// played with lives or against the clock): one icon per life of the mode.
void BuildLives(Builder& b, SceneObject& root, const MenuSetup& setup) {
  // Without a lives counter there is nothing to show, so no row is made.
  if (!setup.CurrentMode || !setup.CurrentMode->_currentLives) return;
  const Hacklands::GameMode* mode = setup.CurrentMode->Reference;
  // A missing mode counts as three lives. The clamp keeps the division below away from zero and
  // the icons legible: a mode with eight lives gets five icons.
  const int count = std::clamp(mode ? mode->Lives : 3, 1, 5);
  // Three lives take the full step of 58 and icons of 52; five share the width at a step of 35.2
  // with icons of 29.2.
  const float width = 176, step = std::min(58.0f, width / float(count)), size = step - 6;
  SceneObject& row = b.Rect(root, "Lives", {-186, -60}, {width, 64}, {1, 1});
  auto& lives = row.AddComponent<Hacklands::LivesIndicator>();
  lives._currentGamemode = setup.CurrentMode;
  lives._currentLives = setup.CurrentMode->_currentLives;
  const platform::render::Sprite* icon = LifeIcon(*setup.Assets);
  for (int i = 0; i < count; ++i) {
    const std::string name = "Life" + std::to_string(i + 1);
    // Icons are packed against the right end, next to the pause button. With three, the centres
    // are at -57, 1 and 59 from the row's middle.
    SceneObject& o = b.Rect(row, name.c_str(), {width / 2 - step * (float(count - i) - 0.5f), 0}, {size, size});
    auto& image = o.AddComponent<ui::Image>();
    image.SetSprite(icon);
    image.PreserveAspect = true;
    image.SetRaycastTarget(false);
    // The list runs from left to right, so the first entry is the icon farthest from the pause
    // button.
    lives._icons.push_back(&image);
  }
}

// The in-game bar: score and multiplier at the top left, the time or the
// lives at the top right beside the pause button, the power-up launchers
// along the bottom.
Hacklands::GameMenu& BuildBar(Builder& b, SceneObject& canvas, const MenuSetup& setup, GameScreens& s) {
  auto& menu = b.Menu<Hacklands::GameMenu>(canvas, "GameMenu", setup.Ids->GameMenu);
  menu._currentGamemode = setup.CurrentMode;
  SceneObject& root = *menu._root;
  // The shade behind the bar spans the window's whole top edge, whatever its width.
  SceneObject& stripObject = b.Rect(root, "Strip", {0, -56}, {0, 112}, {0.5f, 1});
  // Anchors at both ends stretch the strip across its parent, so its own width of 0 adds nothing.
  auto& stripRect = *stripObject.GetComponent<ui::UIRect>();
  stripRect.AnchorMin = {0, 1};
  stripRect.AnchorMax = {1, 1};
  stripRect.SetAnchoredPosition({0, -56});
  auto& strip = stripObject.AddComponent<ui::Image>();
  strip.SetColor({0, 0, 0, 0.35f});
  strip.SetRaycastTarget(false);

  LabelStyle caption;
  caption.Size = 20;
  caption.Color = kPale;
  caption.Align = ui::HorizontalAlign::Left;
  LabelStyle value;
  value.Size = 40;
  value.Align = ui::HorizontalAlign::Left;

  menu._score = &b.Rect(root, "Score", {92, -56}, {156, 100}, {0, 1});
  b.Label(*menu._score, "hud.score", {0, 26}, {156, 32}, caption);
  b.ValueLabel(*menu._score, nullptr, setup.Score, false, {0, -12}, {156, 52}, value);

  LabelStyle multiplier = value;
  multiplier.Size = 34;
  multiplier.Color = kGold;
  // The score block ends 170 units from the left edge and this one starts at 172, so widening
  // either makes them overlap.
  menu._multiplier = &b.Rect(root, "Multiplier", {214, -68}, {84, 56}, {0, 1});
  b.ValueLabel(*menu._multiplier, "hud.multiplier_value", setup.Multiplier, false, {0, 0}, {84, 56}, multiplier);

  // An explicit time variable wins over the mode's own; with neither, the clock gets null.
  Quendrix::Variables::IntVariable* timeLeft =
      setup.TimeLeft ? setup.TimeLeft : (setup.CurrentMode ? setup.CurrentMode->_timeLeft : nullptr);
  // The two styles are reused for the right side, so this has to follow the left-aligned score and
  // multiplier labels.
  caption.Align = value.Align = ui::HorizontalAlign::Right;
  menu._timeLeft = &b.Rect(root, "Time", {-186, -56}, {176, 100}, {1, 1});
  b.Label(*menu._timeLeft, "hud.time", {0, 26}, {176, 32}, caption);
  // Minutes and seconds large, the tenths small beside them: "00:58.5", not a clock's "00:58:05".
  auto& clock = menu._timeLeft->AddComponent<Hacklands::ClockText>();
  clock._milliseconds = timeLeft;
  // This label's right edge and the left edge of the tenths both lie at x = 52. Aligned towards
  // that seam, the two read as one number.
  clock._minutesSeconds = &b.PlainLabel(*menu._timeLeft, "MinutesSeconds", {-18, -12}, {140, 52}, value);
  LabelStyle tenths = value;
  tenths.Size = 26;
  tenths.Align = ui::HorizontalAlign::Left;
  clock._tenths = &b.PlainLabel(*menu._timeLeft, "Tenths", {70, -17}, {36, 40}, tenths);

  BuildLives(b, root, setup);

  s.Pause = &b.IconButton(root, "Pause", setup.Look->IconPause, {-56, -56}, {1, 1}, 80);
  menu.AddButton(&s.Pause->Object());

  menu._powerUpButtons = &b.Rect(root, "PowerUps", {0, 64}, {540, 90}, {0.5f, 0});
  // One button a power-up, side by side around the middle.
  const std::span<const PowerUpContent> powerUps = PowerUpTable();
  for (size_t i = 0; i < powerUps.size(); ++i) {
    // Three buttons sit at -178, 0 and 178 and take 528 of the 540 units; a fourth would need 706.
    const float x = (float(i) - float(powerUps.size() - 1) / 2) * 178;
    // Stored by id, not table position, so the table may be in any order. Each id must be below
    // kPowerUpCount, as the index is not checked.
    s.PowerUps[size_t(powerUps[i].id)] =
        &b.TextButton(*menu._powerUpButtons, powerUps[i].text, {x, 0}, {172, 72}, powerUps[i].button, 26);
  }
  return menu;
}

// The pause screen with the settings panel.
Hacklands::OptionsMenu& BuildOptions(Builder& b, SceneObject& canvas, const MenuSetup& setup, GameScreens& s) {
  auto& menu = b.Menu<Hacklands::OptionsMenu>(canvas, "OptionsMenu", setup.Ids->OptionsMenu);
  SceneObject& root = *menu._root;
  b.Fill(root, "Shade", kBackdrop);
  b.Panel(root, {0, 0}, {484, 880});
  LabelStyle title;
  title.Size = 50;
  b.Label(root, "menu.paused", {0, 380}, {300, 72}, title);
  s.Resume = &b.TextButton(root, "menu.resume", {0, 288}, {380, 88}, kRed, 38);
  s.LanguageButton = &b.TextButton(root, "menu.language", {0, 196}, {340, 68}, kGrey, 28);
  // The sheet is 5 * 56 + 14 = 294 high, so it spans 127 to -167, between the language button's
  // bottom at 162 and the main-menu button's top at -181. Another switch row means moving its
  // neighbours.
  s.Settings = b.Settings(root, -20);
  s.MainMenuButton = &b.TextButton(root, "menu.main_menu", {0, -215}, {340, 68}, kGrey, 28);
  s.Quit = &b.TextButton(root, "menu.quit", {0, -300}, {340, 68}, kGrey, 28);
  // The corner arrow sits inside the panel's top-left corner, clear of its rounded edge.
  ui::Button& back = b.IconButton(root, "Back", setup.Look->IconBack, {80, -90}, {0, 1}, 64);
  for (ui::Button* button : {s.Resume, s.LanguageButton, s.MainMenuButton, s.Quit}) menu.AddButton(&button->Object());
  menu._backButton = &back.Object();
  // The corner arrow resumes the game like the resume button.
  back.OnClicked.AddOwned([resume = s.Resume] { resume->OnClicked.Invoke(); });
  Hacklands::SaveData* data = setup.Store ? setup.Store->Data.get() : nullptr;
  // Without a store or its data the settings stay null, while the switches are still handed to the
  // menu.
  menu._soundSetting = data ? data->SoundSetting : nullptr;
  menu._soundToggle = s.Settings.Sound;
  menu._musicSetting = data ? data->MusicSettings : nullptr;
  menu._musicToggle = s.Settings.Music;
  menu._settingsPanel = s.Settings.Panel;
  return menu;
}

// Shows the title and final score over a reddish shade. It has no buttons, so nothing goes into
// GameScreens.
Hacklands::GameOverMenu& BuildGameOver(Builder& b, SceneObject& canvas, const MenuSetup& setup) {
  auto& menu = b.Menu<Hacklands::GameOverMenu>(canvas, "GameOverMenu", setup.Ids->GameOverMenu);
  menu._gameOverSound = setup.GameOverSound;
  SceneObject& root = *menu._root;
  // The shade lets touches through, unlike those of the options and retry screens, which keep
  // Fill's default.
  b.Fill(root, "Shade", {0.05f, 0, 0, 0.5f}).SetRaycastTarget(false);
  LabelStyle title;
  title.Size = 84;
  title.Color = kRed;
  b.Label(root, "menu.game_over", {0, 90}, {520, 200}, title);
  LabelStyle score;
  score.Size = 40;
  score.Color = kPale;
  b.ValueLabel(root, "hud.your_score", setup.Score, false, {0, -90}, {480, 120}, score);
  return menu;
}

// The game's score, the mode's best and "new best" when the game beat it,
// above the question; the buttons keep their places.
Hacklands::RetryMenu& BuildRetry(Builder& b, SceneObject& canvas, const MenuSetup& setup, GameScreens& s) {
  auto& menu = b.Menu<Hacklands::RetryMenu>(canvas, "RetryMenu", setup.Ids->RetryMenu);
  SceneObject& root = *menu._root;
  b.Fill(root, "Shade", kBackdrop);
  b.Panel(root, {0, 94}, {460, 570});
  LabelStyle question;
  question.Size = 42;
  b.Label(root, "menu.retry_question", {0, 118}, {400, 80}, question);
  LabelStyle score;
  score.Size = 34;
  score.Color = kPale;
  b.ValueLabel(root, "hud.your_score", setup.Score, false, {0, 298}, {400, 96}, score);
  LabelStyle best;
  best.Size = 26;
  best.Color = kPale;
  auto& bestLabel = b.ValueLabel(root, "hud.best_value", nullptr, false, {0, 228}, {400, 40}, best);
  // The best score is attached after building, through the TmpTextSetter that ValueLabel must have
  // put on the label. Without a current mode it stays null.
  bestLabel.Object().GetComponent<Quendrix::UI::TmpTextSetter>()->IntReference =
      setup.CurrentMode ? setup.CurrentMode->_currentHighScore : nullptr;
  LabelStyle newBest;
  newBest.Size = 28;
  newBest.Color = kGold;
  menu._newBest = &b.Label(root, "hud.new_best", {0, 186}, {400, 40}, newBest).Object();
  menu._newHighScore = setup.NewHighScore;
  s.RetryButton = &b.TextButton(root, "menu.retry", {0, 14}, {360, 96}, kRed, 40);
  s.RetryMainMenu = &b.TextButton(root, "menu.main_menu", {0, -100}, {320, 76}, kGrey, 28);
  menu.AddButton(&s.RetryButton->Object());
  menu.AddButton(&s.RetryMainMenu->Object());
  return menu;
}

}  // namespace

// The canvas comes first because the manager and the screens are all placed on it. The builder
// keeps a reference to the setup, which therefore has to last through this call.
GameScreens BuildGameScreens(platform::scene::Scene& scene, const MenuSetup& setup) {
  Builder b(scene, setup);
  GameScreens s;
  SceneObject& canvas = b.Canvas("Menus", 10);
  s.Manager = &b.Manager(canvas);
  s.Game = &BuildBar(b, canvas, setup, s);
  s.Options = &BuildOptions(b, canvas, setup, s);
  s.Language = &b.LanguageScreen(canvas, s.LanguageButtons, s.LanguageBack);
  s.Exit = &b.ExitScreen(canvas, s.Yes, s.No);
  s.GameOver = &BuildGameOver(b, canvas, setup);
  s.Retry = &BuildRetry(b, canvas, setup, s);
  // The assignment replaces the manager's whole list, so a new screen has to be named here as well
  // as built above.
  s.Manager->_menus = {s.Game, s.Options, s.Language, s.Exit, s.GameOver, s.Retry};
  return s;
}

}  // namespace content
