#include <string>

#include "Quendrix/Scripts/UI/TmpTextSetter.h"
#include "Scripts/Hacklands/Menus/InstantMenu.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "Scripts/Hacklands/SliceStats/SliceStats.h"
#include "Scripts/Hacklands/SliceStats/UISliceStat.h"
#include "Scripts/Hacklands/SliceStats/UISliceStats.h"
#include "content/MenusBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace content::menus {

namespace ui = platform::ui;

namespace {

// Table columns: the name on the left, wide enough for the longest single
// word of any language (a word too long for its box would break), then the
// three amounts (x centre and width). The headings' boxes keep a clear gap
// between them, so that long words of neighbouring headings never run into
// each other (a long one shrinks instead).
constexpr float kNameX = -135, kNameWidth = 190;
constexpr float kAmountX[3] = {5, 95, 185};
constexpr float kAmountWidth = 90, kHeadingWidth = 80;
constexpr float kRowHeight = 56;
constexpr float kFirstRowY = 262;

}  // namespace

Hacklands::InstantMenu& Builder::StatisticsScreen(SceneObject& canvas, ui::Button*& back) {
  // Shown by reference from the main menu, so it needs no identifier of its own.
  auto& menu = Menu<Hacklands::InstantMenu>(canvas, "StatisticsMenu", nullptr);
  auto& table = menu.Object().AddComponent<Hacklands::UISliceStats>();
  table._sliceStats = setup_.Stats;
  SceneObject& root = *menu._root;
  Fill(root, "Shade", kBackdrop);
  Panel(root, {0, 0}, {500, 900});
  LabelStyle title;
  title.Size = 40;
  title.Color = kGold;
  Label(root, "menu.statistics", {0, 396}, {440, 64}, title);

  // Each column's heading and amounts share a colour, so close headings still read apart.
  const Rgba columnColors[3] = {kWhite, kGold, kPale};
  LabelStyle heading;
  heading.Size = 15;
  const char* headings[3] = {"stat.last_game", "stat.best", "stat.all_time"};
  for (int c = 0; c < 3; ++c) {
    heading.Color = columnColors[c];
    // One line: a long word shrinks rather than breaking in a narrow column.
    Label(root, headings[c], {kAmountX[c], 318}, {kHeadingWidth, 40}, heading).SetWrap(false);
  }

  LabelStyle name;
  name.Size = 20;
  name.Align = ui::HorizontalAlign::Left;
  LabelStyle amount;
  amount.Size = 26;
  const size_t count = setup_.Stats ? setup_.Stats->Stats.size() : 0;
  for (size_t i = 0; i < count; ++i) {
    Hacklands::SliceStat* stat = setup_.Stats->Stats[i];
    const float y = kFirstRowY - kRowHeight * float(i);
    // Every other row is shaded so the eye can follow a row across.
    if (i % 2 == 0) {
      auto& stripe = Rect(root, "Stripe", {0, y}, {470, kRowHeight}).AddComponent<ui::Image>();
      stripe.SetColor({1, 1, 1, 0.06f});
      stripe.SetRaycastTarget(false);
    }
    SceneObject& row = Rect(root, stat ? stat->XmlName.c_str() : "Row", {0, y}, {470, kRowHeight});
    auto& view = row.AddComponent<Hacklands::UISliceStat>();
    view._sliceStat = stat;
    auto& label = PlainLabel(row, "Name", {kNameX, 0}, {kNameWidth, kRowHeight - 4}, name);
    auto& setter = label.Object().AddComponent<Quendrix::UI::TmpTextSetter>();
    setter._tmpText = &label;
    view._name = &setter;
    ui::TextLabel* amounts[3];
    for (int c = 0; c < 3; ++c) {
      amount.Color = columnColors[c];
      amounts[c] = &PlainLabel(row, "Amount", {kAmountX[c], 0}, {kAmountWidth, kRowHeight - 8}, amount);
      amounts[c]->SetWrap(false);
    }
    view._current = amounts[0];
    view._highest = amounts[1];
    view._allTime = amounts[2];
  }
  back = &TextButton(root, "menu.back", {0, -352}, {300, 76}, kRed, 30);
  menu._backButton = &back->Object();
  return menu;
}

}  // namespace content::menus
