#include "Quendrix/Scripts/UI/Menu/MenuManager.h"
#include "Scripts/Hacklands/GameModeReference.h"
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
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace content {

using namespace menus;
namespace ui = platform::ui;

namespace {

// The in-game bar: score and multiplier at the top left, the time at the top
// right beside the pause button, the power-up launchers along the bottom.
Hacklands::GameMenu& BuildBar(Builder& b, SceneObject& canvas, const MenuSetup& setup, GameScreens& s) {
  auto& menu = b.Menu<Hacklands::GameMenu>(canvas, "GameMenu", setup.Ids->GameMenu);
  menu._currentGamemode = setup.CurrentMode;
  SceneObject& root = *menu._root;
  auto& strip = b.Rect(root, "Strip", {0, -56}, {540, 112}, {0.5f, 1}).AddComponent<ui::Image>();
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
  menu._multiplier = &b.Rect(root, "Multiplier", {214, -68}, {84, 56}, {0, 1});
  b.ValueLabel(*menu._multiplier, "hud.multiplier_value", setup.Multiplier, false, {0, 0}, {84, 56}, multiplier);

  Quendrix::Variables::IntVariable* timeLeft =
      setup.TimeLeft ? setup.TimeLeft : (setup.CurrentMode ? setup.CurrentMode->_timeLeft : nullptr);
  caption.Align = value.Align = ui::HorizontalAlign::Right;
  menu._timeLeft = &b.Rect(root, "Time", {-186, -56}, {176, 100}, {1, 1});
  b.Label(*menu._timeLeft, "hud.time", {0, 26}, {176, 32}, caption);
  b.ValueLabel(*menu._timeLeft, nullptr, timeLeft, true, {0, -12}, {176, 52}, value);

  s.Pause = &b.IconButton(root, "Pause", setup.Look->IconPause, {-56, -56}, {1, 1}, 80);
  menu.AddButton(&s.Pause->Object());

  menu._powerUpButtons = &b.Rect(root, "PowerUps", {0, 64}, {540, 90}, {0.5f, 0});
  s.Cleaver = &b.TextButton(*menu._powerUpButtons, "msg.cleaver", {-178, 0}, {172, 72}, kRed, 26);
  s.Gun = &b.TextButton(*menu._powerUpButtons, "msg.gun", {0, 0}, {172, 72}, kGrey, 26);
  s.SloMo = &b.TextButton(*menu._powerUpButtons, "msg.slo_mo", {178, 0}, {172, 72}, kPurple, 26);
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
  b.Label(root, "menu.paused", {0, 372}, {420, 72}, title);
  s.Resume = &b.TextButton(root, "menu.resume", {0, 272}, {380, 92}, kRed, 38);
  s.LanguageButton = &b.TextButton(root, "menu.language", {0, 168}, {340, 76}, kGrey, 28);
  s.Settings = b.Settings(root, -2);
  s.MainMenuButton = &b.TextButton(root, "menu.main_menu", {0, -186}, {340, 76}, kGrey, 28);
  s.Quit = &b.TextButton(root, "menu.quit", {0, -276}, {340, 76}, kGrey, 28);
  ui::Button& back = b.IconButton(root, "Back", setup.Look->IconBack, {52, -52}, {0, 1});
  for (ui::Button* button : {s.Resume, s.LanguageButton, s.MainMenuButton, s.Quit}) menu.AddButton(&button->Object());
  menu._backButton = &back.Object();
  // The corner arrow resumes the game like the resume button.
  back.OnClicked.AddOwned([resume = s.Resume] { resume->OnClicked.Invoke(); });
  Hacklands::SaveData* data = setup.Store ? setup.Store->Data.get() : nullptr;
  menu._soundSetting = data ? data->SoundSetting : nullptr;
  menu._soundToggle = s.Settings.Sound;
  menu._musicSetting = data ? data->MusicSettings : nullptr;
  menu._musicToggle = s.Settings.Music;
  menu._settingsPanel = s.Settings.Panel;
  return menu;
}

Hacklands::GameOverMenu& BuildGameOver(Builder& b, SceneObject& canvas, const MenuSetup& setup) {
  auto& menu = b.Menu<Hacklands::GameOverMenu>(canvas, "GameOverMenu", setup.Ids->GameOverMenu);
  menu._gameOverSound = setup.GameOverSound;
  SceneObject& root = *menu._root;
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

Hacklands::RetryMenu& BuildRetry(Builder& b, SceneObject& canvas, const MenuSetup& setup, GameScreens& s) {
  auto& menu = b.Menu<Hacklands::RetryMenu>(canvas, "RetryMenu", setup.Ids->RetryMenu);
  SceneObject& root = *menu._root;
  b.Fill(root, "Shade", kBackdrop);
  b.Panel(root, {0, 0}, {460, 400});
  LabelStyle question;
  question.Size = 42;
  b.Label(root, "menu.retry_question", {0, 118}, {400, 80}, question);
  s.RetryButton = &b.TextButton(root, "menu.retry", {0, 14}, {360, 96}, kRed, 40);
  s.RetryMainMenu = &b.TextButton(root, "menu.main_menu", {0, -100}, {320, 76}, kGrey, 28);
  menu.AddButton(&s.RetryButton->Object());
  menu.AddButton(&s.RetryMainMenu->Object());
  return menu;
}

}  // namespace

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
  s.Manager->_menus = {s.Game, s.Options, s.Language, s.Exit, s.GameOver, s.Retry};
  return s;
}

}  // namespace content
