/*
 * Loads the look of the menus and builds their screens out of scene objects. Builder works in
 * layers: Rect and Stretch place an object under its parent, labels, buttons and switches are put
 * together from those, and the settings sheet, mode buttons and whole screens from these in turn.
 * BuildMainMenuScreens joins the screens under one canvas and menu manager and returns pointers to
 * the widgets, so that its caller can attach actions. Only the settings switches and the language
 * buttons are given handlers here. Texts come from the registry by id, and saved settings through
 * the Store, which may be null.
 */
#include "content/Menus.h"

#include <algorithm>
#include <filesystem>

#include "Quendrix/Scripts/Core/EnableById.h"
#include "Quendrix/Scripts/DataAssets/Identifier.h"
#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Quendrix/Scripts/DataAssets/TextItem.h"
#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Quendrix/Scripts/UI/Buttons/ToggleImageSwapper.h"
#include "Quendrix/Scripts/UI/CanvasFitter.h"
#include "Quendrix/Scripts/UI/Menu/MenuManager.h"
#include "Quendrix/Scripts/UI/TmpTextSetter.h"
#include "Scripts/Hacklands/Menus/ExitMenu.h"
#include "Scripts/Hacklands/Menus/InstantMenu.h"
#include "Scripts/Hacklands/Menus/LanguageMenu.h"
#include "Scripts/Hacklands/Menus/MainMenu.h"
#include "Scripts/Hacklands/Menus/MenuIds.h"
#include "Scripts/Hacklands/Menus/SettingsPanel.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "content/MenusBuilder.h"
#include "content/ModeTable.h"
#include "content/Texts.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/render/FontMaterial.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"

namespace content {

using namespace menus;
using Quendrix::DataAssets::Identifier;
using Quendrix::DataAssets::PrefsToggle;
using Quendrix::DataAssets::TextItem;
namespace ui = platform::ui;
namespace render = platform::render;

namespace {

// The file is read once per name: "button.png" is kept as "ui/button.png", with its texture as
// "ui/button.png.texture". A later call for the same file gets the first sprite back, even if it
// names another folder.
render::Sprite* LoadSprite(platform::scene::AssetRegistry& assets, const std::string& folder, const char* file) {
  const std::string name = std::string("ui/") + file;
  return &assets.FindOrCreate<render::Sprite>(name, [&]() -> render::Sprite& {
    auto& texture = assets.Create<render::Texture>(name + ".texture");
    texture.LoadPng((std::filesystem::path(folder) / "textures" / "ui" / file).string());
    return assets.Create<render::Sprite>(name, &texture);
  });
}

// The name is only the registry key; the bold flag chooses the font file. Each name therefore has
// to go with one value of the flag, since a second call returns the font already loaded.
render::Font* LoadFont(platform::scene::AssetRegistry& assets, const char* name, bool bold) {
  return &assets.FindOrCreate<render::Font>(name, [&]() -> render::Font& {
    auto& font = assets.Create<render::Font>(name);
    font.LoadFromFile(render::Font::DefaultFontPath(bold));
    return font;
  });
}

}  // namespace

MenuLook LoadMenuLook(platform::scene::AssetRegistry& assets, const std::string& assetsFolder) {
  MenuLook look;
  look.Regular = LoadFont(assets, "DejaVuSans", false);
  look.Bold = LoadFont(assets, "DejaVuSansBold", true);
  // One material serves every outlined label, so changing its width or colours later alters all of
  // them at once.
  look.Outline = &assets.FindOrCreate<render::FontMaterial>("MenuOutline", [&]() -> render::FontMaterial& {
    auto& m = assets.Create<render::FontMaterial>("MenuOutline");
    m.OutlineWidth = 0.06f;
    m.OutlineColor = {0.05f, 0.0f, 0.0f, 1};
    m.ShadowColor = {0, 0, 0, 0.6f};
    m.ShadowOffset = {0.03f, -0.05f};
    return m;
  });
  look.Button = LoadSprite(assets, assetsFolder, "button.png");
  look.Panel = LoadSprite(assets, assetsFolder, "panel.png");
  look.PanelTall = LoadSprite(assets, assetsFolder, "panel_tall.png");
  look.PanelWide = LoadSprite(assets, assetsFolder, "panel_wide.png");
  look.SwitchOff = LoadSprite(assets, assetsFolder, "switch_off.png");
  look.SwitchOn = LoadSprite(assets, assetsFolder, "switch_on.png");
  look.IconPause = LoadSprite(assets, assetsFolder, "icon_pause.png");
  look.IconBack = LoadSprite(assets, assetsFolder, "icon_back.png");
  return look;
}

Hacklands::MenuIds& LoadMenuIds(platform::scene::AssetRegistry& assets) {
  // All callers get the same set of identifiers. A second set would not match the menus already
  // built, because the comparison is by identity.
  return assets.FindOrCreate<Hacklands::MenuIds>("MenuIds", [&]() -> Hacklands::MenuIds& {
    auto& ids = assets.Create<Hacklands::MenuIds>("MenuIds");
    // Stable GUIDs: the identifiers are compared by identity, but keep their names across runs.
    ids.MainMenu = &assets.Create<Identifier>("Menu.Main", "8b0f5a61-3c1e-4d2a-9e10-6a1f00000001");
    ids.LanguageMenu = &assets.Create<Identifier>("Menu.Language", "8b0f5a61-3c1e-4d2a-9e10-6a1f00000002");
    ids.OptionsMenu = &assets.Create<Identifier>("Menu.Options", "8b0f5a61-3c1e-4d2a-9e10-6a1f00000003");
    ids.ExitMenu = &assets.Create<Identifier>("Menu.Exit", "8b0f5a61-3c1e-4d2a-9e10-6a1f00000004");
    ids.GameMenu = &assets.Create<Identifier>("Menu.Game", "8b0f5a61-3c1e-4d2a-9e10-6a1f00000005");
    ids.GameOverMenu = &assets.Create<Identifier>("Menu.GameOver", "8b0f5a61-3c1e-4d2a-9e10-6a1f00000006");
    ids.RetryMenu = &assets.Create<Identifier>("Menu.Retry", "8b0f5a61-3c1e-4d2a-9e10-6a1f00000007");
    return ids;
  });
}

namespace menus {

Builder::Builder(platform::scene::Scene& scene, const MenuSetup& setup) : scene_(scene), setup_(setup) {}

SceneObject& Builder::Canvas(const char* name, int sortOrder) {
  SceneObject& o = scene_.CreateObject(name);
  o.AddComponent<ui::UIRect>();
  auto& canvas = o.AddComponent<ui::Canvas>();
  canvas.SortOrder = sortOrder;
  o.AddComponent<Quendrix::UI::CanvasFitter>()._canvas = &canvas;
  return o;
}

Quendrix::UI::Menu::MenuManager& Builder::Manager(SceneObject& canvas) {
  return canvas.AddComponent<Quendrix::UI::Menu::MenuManager>();
}

// Gives a menu its identity and an empty root that fills it. Screens add their content to this
// root and not to the menu's own object, which keeps the menu component apart from what it shows.
void Builder::Attach(Quendrix::UI::Menu::MenuBase& menu, const Identifier* id) {
  menu.ID = id;
  menu._root = &Stretch(menu.Object(), "Root");
}

SceneObject& Builder::Rect(SceneObject& parent, const char* name, Vec2 pos, Vec2 size, Vec2 anchor) {
  SceneObject& o = scene_.CreateObject(name, &parent.GetTransform());
  auto& rect = o.AddComponent<ui::UIRect>();
  // Both anchors are the same point, so the rectangle keeps a fixed size and does not stretch with
  // its parent. Positions count from that point with y upwards: the anchor {0, 1} with {52, -52}
  // means 52 units in from the top left corner.
  rect.AnchorMin = rect.AnchorMax = anchor;
  rect.SizeDelta = size;
  rect.SetAnchoredPosition(pos);
  return o;
}

SceneObject& Builder::Stretch(SceneObject& parent, const char* name) {
  SceneObject& o = scene_.CreateObject(name, &parent.GetTransform());
  o.AddComponent<ui::UIRect>().StretchToParent();
  return o;
}

// Covers the whole parent. The image takes taps unless the caller turns that off, which is how a
// shade keeps taps from what lies behind it.
ui::Image& Builder::Fill(SceneObject& parent, const char* name, Rgba color) {
  auto& image = Stretch(parent, name).AddComponent<ui::Image>();
  image.SetColor(color);
  return image;
}

ui::Image& Builder::Panel(SceneObject& parent, Vec2 pos, Vec2 size) {
  auto& image = Rect(parent, "Panel", pos, size).AddComponent<ui::Image>();
  // Height over width picks the picture with the nearest proportions, to limit stretching. The
  // language sheet, 470 by 860, gives 1.83 and gets the tall one; the exit box, 460 by 320, gives
  // about 0.70 and gets the plain one. The width must not be zero.
  const float aspect = size.y / size.x;
  image.SetSprite(aspect > 1.4f    ? setup_.Look->PanelTall
                  : aspect < 0.65f ? setup_.Look->PanelWide
                                   : setup_.Look->Panel);
  image.SetColor(kPanel);
  return image;
}

// An unknown id is logged and yields null, so one absent text costs a label its words but does not
// stop the menu from being built.
TextItem* Builder::Text(const char* id) const {
  TextItem* item = setup_.Assets->Find<TextItem>(id);
  if (!item) platform::core::Log::Warn(std::string("Menus: no text \"") + id + "\"; the label stays empty");
  return item;
}

// Makes a label without any text source. Label and ValueLabel add a setter to it, while a fixed
// text can be set on the result. The style's size is an upper limit: 40 may shrink as far as 18
// before the text no longer fits.
ui::TextLabel& Builder::PlainLabel(SceneObject& parent, const char* name, Vec2 pos, Vec2 size,
                                   const LabelStyle& style) {
  auto& label = Rect(parent, name, pos, size).AddComponent<ui::TextLabel>();
  label.SetFont(style.Bold ? setup_.Look->Bold : setup_.Look->Regular);
  if (style.Outline) label.SetFontMaterial(setup_.Look->Outline);
  label.SetColor(style.Color);
  label.SetFontSize(style.Size);
  // Longer translations shrink to fit their box instead of running out of it.
  label.SetAutoSize(true, style.Size * 0.45f, style.Size);
  label.SetAlignment(style.Align, ui::VerticalAlign::Middle);
  return label;
}

// The text id also names the object. The words are not copied in here; the setter gets the text
// item and fills the label from it.
ui::TextLabel& Builder::Label(SceneObject& parent, const char* textId, Vec2 pos, Vec2 size, const LabelStyle& style) {
  auto& label = PlainLabel(parent, textId, pos, size, style);
  auto& setter = label.Object().AddComponent<Quendrix::UI::TmpTextSetter>();
  setter._tmpText = &label;
  setter.Text = Text(textId);
  return label;
}

ui::TextLabel& Builder::ValueLabel(SceneObject& parent, const char* formatId, Quendrix::Variables::IntVariable* value,
                                   bool asTime, Vec2 pos, Vec2 size, const LabelStyle& style) {
  auto& label = PlainLabel(parent, formatId ? formatId : "Value", pos, size, style);
  auto& setter = label.Object().AddComponent<Quendrix::UI::TmpTextSetter>();
  setter._tmpText = &label;
  // A value without a format is allowed: the object is then called "Value" and the setter is left
  // without a format source.
  if (formatId) setter.FormatSource = Text(formatId);
  setter.IntText = value;
  setter.IntTextAsTime = asTime;
  return label;
}

ui::Button& Builder::TextButton(SceneObject& parent, const char* textId, Vec2 pos, Vec2 size, Rgba tint,
                                float textSize) {
  SceneObject& o = Rect(parent, textId, pos, size);
  auto& image = o.AddComponent<ui::Image>();
  image.SetSprite(setup_.Look->Button);
  image.SetColor(tint);
  auto& button = o.AddComponent<ui::Button>();
  button.TargetGraphic = &image;
  LabelStyle style;
  style.Size = textSize;
  // The label is 26 narrower and 16 lower than the button, so a button of 300 by 76 leaves 274 by
  // 60 for the words, and it sits 3 units above the centre. With wrapping off, a long translation
  // shrinks on one line instead of breaking into two.
  Label(o, textId, {0, 3}, {size.x - 26, size.y - 16}, style).SetWrap(false);
  return button;
}

ui::Button& Builder::IconButton(SceneObject& parent, const char* name, render::Sprite* icon, Vec2 pos, Vec2 anchor,
                                float size) {
  SceneObject& o = Rect(parent, name, pos, {size, size}, anchor);
  auto& image = o.AddComponent<ui::Image>();
  image.SetSprite(icon);
  auto& button = o.AddComponent<ui::Button>();
  button.TargetGraphic = &image;
  return button;
}

ui::Toggle& Builder::Switch(SceneObject& parent, const char* captionId, float y, PrefsToggle* setting, const char* onId,
                            const char* offId, Rgba onColor, Rgba offColor) {
  // The whole row is the switch, as a finger expects: its clear image takes the taps.
  SceneObject& row = Rect(parent, captionId, {0, y}, {420, kSettingsRowStep - 2});
  row.AddComponent<ui::Image>().SetColor({0, 0, 0, 0});
  LabelStyle caption;
  caption.Size = 28;
  caption.Align = ui::HorizontalAlign::Left;
  // Caption and state words have boxes apart, so long words of both shrink instead of running together.
  Label(row, captionId, {-108, 0}, {204, 52}, caption);

  LabelStyle state;
  state.Size = 24;
  state.Align = ui::HorizontalAlign::Right;
  // Across the row, from -210 to 210, the caption takes -210 to -6, the state word 4 to 98 and the
  // knob 110 to 210. Widening one means moving the others. The on and off words share one box, so
  // only one of them may show at a time.
  auto& onLabel = Label(row, onId, {51, 0}, {94, 50}, state);
  auto& offLabel = Label(row, offId, {51, 0}, {94, 50}, state);
  // One word each: a long one shrinks rather than breaking.
  onLabel.SetWrap(false);
  offLabel.SetWrap(false);

  SceneObject& knob = Rect(row, "Switch", {160, 0}, {100, 50});
  auto& off = knob.AddComponent<ui::Image>();
  off.SetSprite(setup_.Look->SwitchOff);
  auto& on = Stretch(knob, "On").AddComponent<ui::Image>();
  on.SetSprite(setup_.Look->SwitchOn);
  // The lit picture lies over the unlit one and must not catch taps, which are meant for the row.
  on.SetRaycastTarget(false);

  auto& toggle = row.AddComponent<ui::Toggle>();
  toggle.TargetGraphic = &off;
  toggle.CheckGraphic = &on;
  if (setting) {
    // The saved value is shown without notifying, and before the handler is added, so building the
    // menu does not write the setting back. Without a setting the switch still moves but nothing
    // is stored.
    toggle.SetIsOnWithoutNotify(setting->On());
    toggle.OnValueChanged.AddOwned([setting, &toggle](bool) { setting->Set(toggle); });
  }
  auto& swapper = row.AddComponent<Quendrix::UI::ToggleImageSwapper>();
  swapper._toggle = &toggle;
  swapper._onSprite = setup_.Look->SwitchOn;
  swapper._textOn = &onLabel;
  swapper._textOff = &offLabel;
  swapper._textOnColor = onColor;
  swapper._textOffColor = offColor;
  return toggle;
}

SettingsSwitches Builder::Settings(SceneObject& parent, float y) {
  SettingsSwitches s;
  SceneObject& sheet = Rect(parent, "Settings", {0, y}, kSettingsSheet);
  Panel(sheet, {0, 0}, kSettingsSheet).SetColor({0.06f, 0.05f, 0.06f, 0.85f});
  // Either the store or its data may be absent. The lambda below then gives null for each field,
  // and Switch builds rows that are not tied to a setting.
  Hacklands::SaveData* data = setup_.Store ? setup_.Store->Data.get() : nullptr;
  const auto setting = [data](PrefsToggle* Hacklands::SaveData::*field) { return data ? data->*field : nullptr; };
  const Rgba dim{0.62f, 0.60f, 0.62f, 1};
  // Five rows centred on the sheet: row 0 lies two steps above the middle, row 2 in the middle and
  // row 4 two steps below. A sixth row would need a new centre as well as a taller sheet.
  const auto row = [](int i) { return kSettingsRowStep * (2 - float(i)); };
  s.Sound = &Switch(sheet, "menu.sound", row(0), setting(&Hacklands::SaveData::SoundSetting), "menu.on", "menu.off",
                    kWhite, dim);
  s.Music = &Switch(sheet, "menu.music", row(1), setting(&Hacklands::SaveData::MusicSettings), "menu.on", "menu.off",
                    kWhite, dim);
  s.BloodShown = &Switch(sheet, "menu.blood", row(2), setting(&Hacklands::SaveData::BloodShown), "menu.on", "menu.off",
                         kWhite, dim);
  // Off is a real choice here, not an absence, so both states have a word and a bright colour of
  // their own where the other rows dim the off word.
  s.Blood = &Switch(sheet, "menu.blood_colour", row(3), setting(&Hacklands::SaveData::BloodSettings), "menu.blood_red",
                    "menu.blood_green", {1, 0.32f, 0.28f, 1}, {0.45f, 0.95f, 0.30f, 1});
  s.Flashes = &Switch(sheet, "menu.flashes", row(4), setting(&Hacklands::SaveData::Flashes), "menu.on", "menu.off",
                      kWhite, dim);
  // The panel receives only the blood and flashes switches. BuildMainMenuScreens hands the sound
  // and music switches to the main menu itself.
  s.Panel = &sheet.AddComponent<Hacklands::SettingsPanel>();
  s.Panel->_persistence = setup_.Store;
  s.Panel->_bloodToggle = s.Blood;
  s.Panel->_bloodShownToggle = s.BloodShown;
  s.Panel->_flashesToggle = s.Flashes;
  return s;
}

std::vector<ui::Button*> Builder::ModeButtons(SceneObject& parent) {
  // Two modes fill the band with 90-unit buttons 6 apart; more share it in lower buttons.
  constexpr float kBandTop = 251, kBandHeight = 186, kGap = 6, kTallest = 90;
  std::vector<ui::Button*> buttons;
  // Without a mode table the list is empty, and callers simply have no mode buttons to add.
  if (!setup_.Modes) return buttons;
  const auto& modes = setup_.Modes->Modes;
  // Adding one gap to the band makes n steps end exactly at its bottom edge. Two modes give a step
  // of 96 and a height of 90; three give 64 and 58, with text of about 26 instead of 40. A single
  // mode is treated like two, so its button keeps the normal size at the top.
  const float step = (kBandHeight + kGap) / float(std::max<size_t>(modes.size(), 2));
  const float height = std::min(kTallest, step - kGap);
  for (size_t i = 0; i < modes.size(); ++i) {
    // The first button's top edge is at 251 and the last one's bottom edge at 65, whether there
    // are two modes or more. That leaves the leaderboards button below, whose top is at 58, clear
    // of them.
    const Vec2 pos{0, kBandTop - height / 2 - step * float(i)};
    buttons.push_back(&TextButton(parent, modes[i].Button.c_str(), pos, {400, height}, modes[i].ButtonColour,
                                  40 * height / kTallest));
  }
  return buttons;
}

void Builder::Languages(SceneObject& parent, float top, std::vector<ui::Button*>& out) {
  // Seven rows fill the sheet; more languages share it in narrower rows.
  constexpr float kRowStep = 80, kRowsHeight = 7 * kRowStep;
  static const std::vector<content::LanguageEntry> kNone;
  const auto& languages = setup_.Languages ? setup_.Languages->Languages : kNone;
  // Up to seven languages keep the full step of 80. Ten get 560 / 10 = 56, a scale of 0.7, so
  // buttons are 49 high with text of size 21. The lower limit of 1 avoids dividing by zero when
  // the list is empty.
  const float step = std::min(kRowStep, kRowsHeight / float(std::max<size_t>(languages.size(), 1)));
  const float scale = step / kRowStep;
  Hacklands::SaveData* data = setup_.Store ? setup_.Store->Data.get() : nullptr;
  Quendrix::DataAssets::IdentifierReference* current = data ? data->CurrentLanguage : nullptr;
  for (size_t i = 0; i < languages.size(); ++i) {
    const Vec2 pos{0, top - step * float(i)};
    // The rim sits behind the button, so it shows as a gold edge around the chosen language.
    auto& rim = Rect(parent, "Chosen", pos, {372, 82 * scale}).AddComponent<ui::Image>();
    rim.SetSprite(setup_.Look->Button);
    rim.SetColor(kGold);
    rim.SetRaycastTarget(false);
    ui::Button& button = TextButton(parent, languages[i].Label.c_str(), pos, {340, 70 * scale}, kGrey, 30 * scale);
    // Added before the check below, so the caller receives a button for every language, in table
    // order, even when the choice cannot be stored.
    out.push_back(&button);
    Identifier* language = languages[i].Id;
    if (!current || !language) continue;
    // Choosing a language only sets the shared reference. The rims follow from that same reference
    // through EnableById, so no button needs to know about the others.
    button.OnClicked.AddOwned([current, language] { current->SetVariable(language); });
    // On the button, which stays active, so that a rim switched off still comes back when its language is chosen.
    auto& chosen = button.Object().AddComponent<Quendrix::Core::EnableById>();
    chosen._currentId = current;
    chosen._id = language;
    chosen._objectsToEnable.push_back(&rim.Object());
    chosen._onChanged = true;
  }
}

Hacklands::LanguageMenu& Builder::LanguageScreen(SceneObject& canvas, std::vector<ui::Button*>& languages,
                                                 ui::Button*& back) {
  auto& menu = Menu<Hacklands::LanguageMenu>(canvas, "LanguageMenu", setup_.Ids->LanguageMenu);
  menu._persistence = setup_.Store;
  SceneObject& root = *menu._root;
  Fill(root, "Shade", kBackdrop);
  Panel(root, {0, 10}, {470, 860});
  LabelStyle title;
  title.Size = 40;
  Label(root, "menu.choose_language", {0, 372}, {420, 64}, title);
  // Has to run before the loop below, which registers the buttons that this call appends to the
  // list. Rows start at 282, so the seventh lies at -198, well above the back button at -352.
  Languages(root, 282, languages);
  back = &TextButton(root, "menu.back", {0, -352}, {300, 76}, kRed, 30);
  for (ui::Button* button : languages)
    if (button) menu.AddButton(&button->Object());
  menu._backButton = &back->Object();
  return menu;
}

Hacklands::ExitMenu& Builder::ExitScreen(SceneObject& canvas, ui::Button*& yes, ui::Button*& no) {
  auto& menu = Menu<Hacklands::ExitMenu>(canvas, "ExitMenu", setup_.Ids->ExitMenu);
  SceneObject& root = *menu._root;
  Fill(root, "Shade", kBackdrop);
  Panel(root, {0, 0}, {460, 320});
  LabelStyle question;
  question.Size = 38;
  Label(root, "menu.exit_question", {0, 70}, {400, 110}, question);
  // Staying is the safe answer, so it gets the bold red; leaving is the quiet grey.
  yes = &TextButton(root, "menu.yes", {-104, -70}, {190, 84}, kGrey, 34);
  no = &TextButton(root, "menu.no", {104, -70}, {190, 84}, kRed, 34);
  menu.AddButton(&yes->Object());
  // The "no" button is also the menu's back button, so backing out of the question counts as
  // staying.
  menu._backButton = &no->Object();
  return menu;
}

}  // namespace menus

// The setup must hold valid Ids and Look, which are used unchecked; Store, Modes and Languages may
// be null and merely leave parts empty or unconnected. The returned pointers refer to objects in
// the scene and are good only as long as it is.
MainMenuScreens BuildMainMenuScreens(platform::scene::Scene& scene, const MenuSetup& setup) {
  Builder b(scene, setup);
  MainMenuScreens s;
  SceneObject& canvas = b.Canvas("Menus", 10);
  s.Manager = &b.Manager(canvas);

  s.Main = &b.Menu<Hacklands::MainMenu>(canvas, "MainMenu", setup.Ids->MainMenu);
  {
    SceneObject& root = *s.Main->_root;
    // This shade is only a tint, so it lets taps through, unlike the shades of the language and
    // exit screens.
    b.Fill(root, "Shade", {0.02f, 0.0f, 0.01f, 0.35f}).SetRaycastTarget(false);
    LabelStyle title;
    title.Size = 72;
    title.Color = kRed;
    // Set directly and not through a text id, so the title stays the same in every language.
    b.PlainLabel(root, "Title", {0, 350}, {480, 100}, title).SetText("HACKLANDS");
    LabelStyle sub;
    sub.Size = 28;
    sub.Color = kPale;
    b.Label(root, "menu.choose_mode", {0, 276}, {460, 48}, sub);
    s.ModeButtons = b.ModeButtons(root);
    // Three buttons 68 high at steps of 74, which leaves the same gap of 6 as between the mode
    // buttons.
    s.Leaderboards = &b.TextButton(root, "menu.leaderboards", {0, 24}, {340, 68}, kGrey, 28);
    s.StatisticsButton = &b.TextButton(root, "menu.statistics", {0, -50}, {340, 68}, kGrey, 28);
    s.LanguageButton = &b.TextButton(root, "menu.language", {0, -124}, {340, 68}, kGrey, 28);
    s.Settings = b.Settings(root, -322);
    s.Quit = &b.IconButton(root, "Quit", setup.Look->IconBack, {52, -52}, {0, 1});
    for (ui::Button* button : s.ModeButtons) s.Main->AddButton(&button->Object());
    for (ui::Button* button : {s.Leaderboards, s.StatisticsButton, s.LanguageButton})
      s.Main->AddButton(&button->Object());
    // Quit is set as the back button and is not in the list of ordinary buttons filled above.
    s.Main->_backButton = &s.Quit->Object();
    // Both the store and its data are checked, as in Builder::Settings, so the menu and its switch
    // refer to the same setting or both go without.
    s.Main->_soundSetting = setup.Store && setup.Store->Data ? setup.Store->Data->SoundSetting : nullptr;
    s.Main->_soundToggle = s.Settings.Sound;
    s.Main->_musicSetting = setup.Store && setup.Store->Data ? setup.Store->Data->MusicSettings : nullptr;
    s.Main->_musicToggle = s.Settings.Music;
    s.Main->_settingsPanel = s.Settings.Panel;
  }
  s.Language = &b.LanguageScreen(canvas, s.LanguageButtons, s.LanguageBack);
  s.Statistics = &b.StatisticsScreen(canvas, s.StatisticsBack);
  s.Exit = &b.ExitScreen(canvas, s.Yes, s.No);
  // Filled once all four screens exist, since the manager takes pointers to them. The first screen
  // is named by its identifier, which has to be the one given to the main menu above.
  s.Manager->_menus = {s.Main, s.Language, s.Statistics, s.Exit};
  s.Manager->InitialMenu = setup.Ids->MainMenu;
  return s;
}

}  // namespace content
