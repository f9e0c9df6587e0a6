/*
 * Lays out the HUD's power-up row and ties each indicator to the manager's counters.
 * BuildPowerUpHud makes a row object under the canvas, walks the ids in order and calls the
 * indicator function that the power-up table holds for each. All of them share one PowerUpHudRow:
 * an indicator adds its component to the row object, puts its pictures at at.x and moves at.x past
 * them, so id order is left-to-right order. The bullet's picture is painted pixel by pixel and
 * shared by all the bullet images.
 */
#include "content/PowerUpHud.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/PowerUp/BulletsLeftUI.h"
#include "Scripts/Hacklands/PowerUp/PowerUpManager.h"
#include "Scripts/Hacklands/UICleaver.h"
#include "Scripts/Hacklands/UISloMo.h"
#include "content/PowerUpTable.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

namespace content {

namespace {

namespace ui = platform::ui;
using platform::core::Rgba;
using platform::core::Vec2;
using platform::scene::AssetRegistry;
using platform::scene::Scene;
using platform::scene::SceneObject;
using platform::scene::Transform;

constexpr int kBulletPixelsWide = 32;
constexpr int kBulletPixelsHigh = 80;
constexpr int kMaxBullets = 24;  // a clip wider than this would run into the middle of the bar

// The bullet's outline at (x, v): x across in -1..1, v down from the tip, 0..1.
// `grow` widens it, for the dark rim that keeps it readable on any backdrop.
bool InBullet(float x, float v, float grow) {
  // x spans two units across the picture and v only one down it, so grow counts in full here and
  // by half in v. With grow 0.16 the casing reaches 0.78 and its base rim 0.92, still inside the
  // picture's edge at 1.
  const float half = 0.62f + grow;
  if (v < 0.06f - grow * 0.5f || v > 0.96f + grow * 0.5f) return false;
  if (v < 0.44f) {
    // The pointed head narrows towards its tip like a half ellipse.
    const float t = std::clamp((v - 0.06f + grow * 0.5f) / 0.38f, 0.0f, 1.0f);
    // Without grow, t runs from 0 at v = 0.06 to 1 at v = 0.44, where the head meets the casing at
    // full width; halfway, at v = 0.25, the half width is 0.62 * sqrt(0.75), about 0.54. With
    // grow, t would pass 1 before the casing starts, and the clamp holds the full width there.
    return std::abs(x) < half * std::sqrt(1 - (1 - t) * (1 - t));
  }
  return std::abs(x) < (v > 0.88f ? half + 0.14f : half);  // the casing, with its rim at the base
}

// Tests the plain outline first and the widened one second, so the dark rim shows only in the band
// between the two; beyond both the pixel is transparent.
Rgba PaintBullet(float x, float v) {
  if (!InBullet(x, v, 0)) return InBullet(x, v, 0.16f) ? Rgba{0.12f, 0.07f, 0.02f, 1} : Rgba{0, 0, 0, 0};
  // Peaks at 1.1 near x = -0.38, which takes the casing's red to about 1.05; BulletSprite clamps
  // it afterwards.
  const float shade = 0.65f + 0.45f * std::cos(x * 1.3f + 0.5f);  // lit from the upper left
  const Rgba base = v < 0.44f ? Rgba{0.85f, 0.45f, 0.22f, 1} : Rgba{0.95f, 0.75f, 0.25f, 1};
  return {base.r * shade, base.g * shade, base.b * shade, 1};
}

const platform::render::Sprite& BulletSprite(AssetRegistry& assets) {
  return assets.FindOrCreate<platform::render::Sprite>("HudBullet", [&]() -> platform::render::Sprite& {
    std::vector<uint8_t> rgba;
    rgba.reserve(kBulletPixelsWide * kBulletPixelsHigh * 4);
    // Row 0 is the picture's top on a canvas.
    for (int row = 0; row < kBulletPixelsHigh; ++row)
      for (int col = 0; col < kBulletPixelsWide; ++col) {
        // Samples pixel centres, so the columns run evenly from x = -0.969 to 0.969 and the
        // picture is not shifted by half a pixel.
        const Rgba c = PaintBullet((col + 0.5f) / kBulletPixelsWide * 2 - 1, (row + 0.5f) / kBulletPixelsHigh);
        // Clamping has to come before the cast, since a shaded channel can exceed 1 and a float
        // over 255 does not fit a uint8_t.
        for (float f : {c.r, c.g, c.b, c.a}) rgba.push_back(uint8_t(std::clamp(f, 0.0f, 1.0f) * 255));
      }
    auto& texture = assets.Create<platform::render::Texture>("HudBulletTexture", kBulletPixelsWide, kBulletPixelsHigh,
                                                             std::move(rgba));
    return assets.Create<platform::render::Sprite>("HudBullet", &texture);
  });
}

// A picture of `size` with its top-left corner at `pos` from the parent's top-left.
ui::Image& Picture(Scene& scene, Transform& parent, const char* name, Vec2 pos, Vec2 size,
                   const platform::render::Sprite* sprite) {
  SceneObject& o = scene.CreateObject(name, &parent);
  auto& rect = o.AddComponent<ui::UIRect>();
  // With both anchors and the pivot at the top left, the position is the offset between the two
  // top-left corners; going down is negative y.
  rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0, 1};
  rect.SizeDelta = size;
  rect.SetAnchoredPosition(pos);
  auto& image = o.AddComponent<ui::Image>();
  image.SetSprite(sprite);
  image.PreserveAspect = true;
  image.SetRaycastTarget(false);
  return image;
}

ui::Image& FilledIcon(Scene& scene, Transform& parent, const char* name, Vec2 pos,
                      const platform::render::Sprite* sprite, ui::FillMethod method) {
  ui::Image& icon = Picture(scene, parent, name, pos, Vec2(kPowerUpIconSize), sprite);
  icon.Type = ui::ImageType::Filled;
  icon.Method = method;
  // This start suits the clock; CleaverIndicator replaces the horizontal one after the icon is
  // made.
  icon.Origin = method == ui::FillMethod::Radial360 ? ui::FillOrigin::Top : ui::FillOrigin::Left;
  icon.SetFillAmount(0);  // nothing runs until a power-up starts
  return icon;
}

constexpr float kGap = 8;

// A power-up's icon on the row, filled by what is left of it.
ui::Image& Gauge(PowerUpHudRow& at, const char* name, ui::FillMethod method) {
  ui::Image& icon = FilledIcon(at.scene, at.row, name, {at.x, 0}, at.icon, method);
  // The next indicator starts 56 + 8 = 64 units further right.
  at.x += kPowerUpIconSize + kGap;
  return icon;
}

}  // namespace

void CleaverIndicator(PowerUpHudRow& at) {
  auto& gauge = at.row.Object().AddComponent<Hacklands::UICleaver>();
  gauge._current = at.manager._cleaverHealth;
  // The cleaver's full amount is a constant, unlike the slow motion's, which is one of the
  // manager's variables.
  gauge._max = Quendrix::Variables::IntReference(Hacklands::PowerUpManager::kCleaverHealth);
  gauge._icon = &Gauge(at, "CleaverIcon", ui::FillMethod::Horizontal);
  // The fill stays attached to the right, where PaintCleaver draws the handle, so the blade
  // disappears from its left end first.
  gauge._icon->Origin = ui::FillOrigin::Right;
}

void SloMoIndicator(PowerUpHudRow& at) {
  auto& gauge = at.row.Object().AddComponent<Hacklands::UISloMo>();
  gauge._timeLeft = at.manager._sloMoTimeLeft;
  gauge._startTime = at.manager._sloMoTime;
  gauge._icon = &Gauge(at, "SloMoIcon", ui::FillMethod::Radial360);
}

// Ignores at.icon and makes a row of bullet images instead, sized by the clip's value at the time
// of the call.
void BulletsIndicator(PowerUpHudRow& at) {
  auto& bullets = at.row.Object().AddComponent<Hacklands::BulletsLeftUI>();
  bullets._bulletsLeft = at.manager._bulletsLeft;
  // A missing variable or a negative clip gives no images, and a clip of 30 gives 24.
  const int clip = at.manager._bullets ? std::clamp(at.manager._bullets->Value(), 0, kMaxBullets) : 0;
  const platform::render::Sprite& bullet = BulletSprite(at.scene.GetEngine().Assets());
  // Centres the 40-unit bullets on the 56-unit icons: -(56 - 40) / 2 = -8.
  const float bulletsY = -(kPowerUpIconSize - kBulletSize.y) / 2;
  bullets._images.reserve(size_t(clip));
  for (int i = 0; i < clip; ++i) {
    ui::Image& image =
        Picture(at.scene, at.row, "Bullet", {at.x + float(i) * kBulletSpacing, bulletsY}, kBulletSize, &bullet);
    image.SetEnabled(false);
    // The list runs from left to right, so an index in it is also a place on the row.
    bullets._images.push_back(&image);
  }
  // Six bullets take 6 * 20 + 8 = 128 units; an empty clip still takes the gap.
  at.x += float(clip) * kBulletSpacing + kGap;
}

SceneObject* BuildPowerUpHud(Scene& scene, Transform& canvasRoot, const PowerUpHudSetup& setup) {
  const Hacklands::PowerUpManager* manager = setup.Manager;
  // The row's references need a manager, so this check comes before anything is created; callers
  // must expect null.
  if (!manager) {
    platform::core::Log::Warn("PowerUpHud: no power-up manager; the power-ups have no indicators");
    return nullptr;
  }
  SceneObject& row = scene.CreateObject("PowerUpIndicators", &canvasRoot);
  auto& rowRect = row.AddComponent<ui::UIRect>();
  rowRect.AnchorMin = rowRect.AnchorMax = rowRect.Pivot = {0, 1};
  // The row needs no size, as its pictures hang from its top-left corner and bring their own.
  rowRect.SizeDelta = {0, 0};
  rowRect.SetAnchoredPosition(setup.Position);
  PowerUpHudRow at{scene, row.GetTransform(), *manager, nullptr, 0};
  for (int id = 0; id < Hacklands::kPowerUpCount; ++id) {
    const PowerUpIndicator indicator = PowerUpEntry(Hacklands::PowerUpId(id)).indicator;
    // Skipped before at.x changes, so a power-up without an indicator leaves no hole in the row.
    if (!indicator) continue;
    at.icon = setup.Icons[size_t(id)];
    indicator(at);
  }
  return &row;
}

}  // namespace content
