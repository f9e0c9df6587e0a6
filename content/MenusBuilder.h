#pragma once
// Building blocks of the menu screens: rectangles placed on the 540 x 960
// portrait canvas, localized labels, buttons, switches, the settings panel
// and the language list. Positions are canvas units from the centre of the
// parent, y up.
#include "content/Menus.h"
#include "platform/core/Math.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/TextLabel.h"

namespace Quendrix::DataAssets {
class TextItem;
class PrefsToggle;
}  // namespace Quendrix::DataAssets
namespace Quendrix::UI::Menu {
class MenuBase;
}
namespace platform::ui {
class Image;
class TextLabel;
}  // namespace platform::ui
namespace Hacklands {
class InstantMenu;
}

namespace content::menus {

using platform::core::Rgba;
using platform::core::Vec2;
using platform::scene::SceneObject;

// The palette of the menus.
inline constexpr Rgba kBackdrop{0.04f, 0.01f, 0.02f, 0.78f};
inline constexpr Rgba kPanel{0.13f, 0.10f, 0.12f, 0.92f};
inline constexpr Rgba kRed{0.80f, 0.11f, 0.09f, 1};
inline constexpr Rgba kPurple{0.52f, 0.22f, 0.66f, 1};
inline constexpr Rgba kGrey{0.34f, 0.33f, 0.37f, 1};
inline constexpr Rgba kWhite{1, 1, 1, 1};
inline constexpr Rgba kPale{0.92f, 0.86f, 0.80f, 1};
inline constexpr Rgba kGold{1.0f, 0.78f, 0.20f, 1};

// The settings sheet: five switch rows, one step apart.
inline constexpr float kSettingsRowStep = 56;
inline constexpr Vec2 kSettingsSheet{460, 5 * kSettingsRowStep + 14};

struct LabelStyle {
  float Size = 30;
  bool Bold = true;
  Rgba Color = kWhite;
  platform::ui::HorizontalAlign Align = platform::ui::HorizontalAlign::Center;
  bool Outline = true;
};

class Builder {
 public:
  Builder(platform::scene::Scene& scene, const MenuSetup& setup);

  // A canvas filling the screen, with the menu manager on it.
  SceneObject& Canvas(const char* name, int sortOrder);
  Quendrix::UI::Menu::MenuManager& Manager(SceneObject& canvas);
  // A menu's host, stretched over the canvas, and its root of everything drawn.
  template <typename TMenu>
  TMenu& Menu(SceneObject& canvas, const char* name, const Quendrix::DataAssets::Identifier* id) {
    TMenu& menu = Stretch(canvas, name).AddComponent<TMenu>();
    Attach(menu, id);
    return menu;
  }

  SceneObject& Rect(SceneObject& parent, const char* name, Vec2 pos, Vec2 size, Vec2 anchor = {0.5f, 0.5f});
  SceneObject& Stretch(SceneObject& parent, const char* name);
  platform::ui::Image& Fill(SceneObject& parent, const char* name, Rgba color);
  platform::ui::Image& Panel(SceneObject& parent, Vec2 pos, Vec2 size);
  // A label whose text the caller sets (names that are not translated).
  platform::ui::TextLabel& PlainLabel(SceneObject& parent, const char* name, Vec2 pos, Vec2 size,
                                      const LabelStyle& style);
  // A label showing the text with this id (in assets/texts.json), in the current language.
  platform::ui::TextLabel& Label(SceneObject& parent, const char* textId, Vec2 pos, Vec2 size, const LabelStyle& style);
  // A label showing `value` through the text `formatId`'s "{1}" slot (or alone without one).
  platform::ui::TextLabel& ValueLabel(SceneObject& parent, const char* formatId,
                                      Quendrix::Variables::IntVariable* value, bool asTime, Vec2 pos, Vec2 size,
                                      const LabelStyle& style);
  // A button with a one-line label; a long translation shrinks rather than breaking a word.
  platform::ui::Button& TextButton(SceneObject& parent, const char* textId, Vec2 pos, Vec2 size, Rgba tint,
                                   float textSize = 32);
  platform::ui::Button& IconButton(SceneObject& parent, const char* name, platform::render::Sprite* icon, Vec2 pos,
                                   Vec2 anchor, float size = 76);
  // A row with a caption on the left and an on/off switch on the right, its
  // state words beside it; flipping it sets `setting`.
  platform::ui::Toggle& Switch(SceneObject& parent, const char* captionId, float y,
                               Quendrix::DataAssets::PrefsToggle* setting, const char* onId, const char* offId,
                               Rgba onColor, Rgba offColor);
  // Sound, music, blood, blood colour and flashes switches on a sheet centred
  // at `y`, with the panel that keeps the blood and flashes switches current.
  SettingsSwitches Settings(SceneObject& parent, float y);
  // The main menu's buttons that start a game, one per mode of the setup, in
  // its colour, sharing the band below the title.
  std::vector<platform::ui::Button*> ModeButtons(SceneObject& parent);
  // One button per language of the setup from `top` down; the current language's has a gold rim.
  void Languages(SceneObject& parent, float top, std::vector<platform::ui::Button*>& out);

  // The language choice and the exit question, the same in both scenes.
  Hacklands::LanguageMenu& LanguageScreen(SceneObject& canvas, std::vector<platform::ui::Button*>& languages,
                                          platform::ui::Button*& back);
  Hacklands::ExitMenu& ExitScreen(SceneObject& canvas, platform::ui::Button*& yes, platform::ui::Button*& no);
  // The main menu's table of slice counters (the setup's Stats): one row per
  // counter with its name and its last-game, best and all-time amounts.
  Hacklands::InstantMenu& StatisticsScreen(SceneObject& canvas, platform::ui::Button*& back);

  Quendrix::DataAssets::TextItem* Text(const char* id) const;

 private:
  void Attach(Quendrix::UI::Menu::MenuBase& menu, const Quendrix::DataAssets::Identifier* id);

  platform::scene::Scene& scene_;
  const MenuSetup& setup_;
};

}  // namespace content::menus
