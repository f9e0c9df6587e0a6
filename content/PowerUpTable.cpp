/*
 * Holds the table of power-up content and the painters of its icons. A painter is a pure function
 * from a point to a colour that tests its shapes in order and returns at the first match, so the
 * order decides which shape lies on top. Other code walks the table through PowerUpTable or looks
 * up one entry by id through PowerUpEntry.
 */
#include "content/PowerUpTable.h"

#include <cmath>

#include "content/MenusBuilder.h"

namespace content {

namespace {

using platform::core::Rgba;

bool InBox(float x, float y, float x0, float y0, float x1, float y1) {
  return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}
constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kSteel{0.72f, 0.76f, 0.82f, 1};
constexpr Rgba kWood{0.45f, 0.25f, 0.1f, 1};
constexpr Rgba kDark{0.12f, 0.12f, 0.14f, 1};

Rgba PaintCleaver(float x, float y) {
  // A broad blade with its edge below, a hole near its back, and a wooden handle to the right.
  if (InBox(x, y, -0.85f, -0.35f, 0.3f, 0.55f)) {
    // The hole has to be tested before the steel, or the blade would cover it.
    if (std::hypot(x - 0.12f, y - 0.38f) < 0.08f) return kClear;
    return y < -0.22f ? Rgba{1, 1, 1, 1} : kSteel;
  }
  if (InBox(x, y, 0.3f, 0.2f, 0.95f, 0.42f)) return InBox(x, y, 0.5f, 0.28f, 0.56f, 0.34f) ? kSteel : kWood;
  return kClear;
}

Rgba PaintGun(float x, float y) {
  // A pistol facing left: slide and barrel, trigger guard, and a slanted grip.
  if (InBox(x, y, -0.85f, 0.12f, 0.6f, 0.45f)) return InBox(x, y, -0.85f, 0.3f, -0.7f, 0.45f) ? kSteel : kDark;
  // The grip's left side moves with y: 0.25 at y = -0.1 but 0.1 at y = -0.7, so it leans left
  // towards its foot.
  const float gripX = 0.25f + (y + 0.1f) * 0.25f;
  if (y < 0.12f && y > -0.8f && x > gripX - 0.05f && x < gripX + 0.32f) return kWood;
  const float guard = std::hypot(x + 0.02f, y - 0.05f);
  // A ring 0.07 thick around the trigger, cut off at the slide above and at x = 0.2; the grip is
  // tested earlier and hides what they share.
  if (y < 0.12f && guard > 0.13f && guard < 0.2f && x < 0.2f) return kDark;
  if (InBox(x, y, -0.04f, -0.05f, 0.02f, 0.12f)) return kDark;  // the trigger
  return kClear;
}

Rgba PaintSloMo(float x, float y) {
  const float r = std::sqrt(x * x + y * y);
  if (r > 0.85f) return kClear;
  if (r > 0.72f) return Rgba{0.2f, 0.6f, 1, 1};  // rim
  // The hands start slightly behind the centre so that they cross under the hub; the hour hand
  // points up and the minute hand right.
  const bool hourHand = std::abs(x) < 0.06f && y > -0.05f && y < 0.45f;
  const bool minuteHand = std::abs(y) < 0.06f && x > -0.05f && x < 0.6f;
  return hourHand || minuteHand || r < 0.08f ? kDark : Rgba{1, 1, 1, 1};
}

using Hacklands::PowerUpId;

// The values follow the field order of PowerUpContent. The two colours are the burst and then the
// button, and swapping them would still compile.
constexpr PowerUpContent kPowerUps[] = {
    {PowerUpId::Cleaver,
     "Cleaver",
     kCleaverHitEvent,
     "msg.cleaver",
     {0.9f, 0.9f, 1, 1},
     menus::kRed,
     PaintCleaver,
     CleaverIndicator},
    {PowerUpId::Gun, "Gun", kGunHitEvent, "msg.gun", {1, 0.8f, 0.2f, 1}, menus::kGrey, PaintGun, BulletsIndicator},
    {PowerUpId::SloMo,
     "SloMo",
     kSloMoHitEvent,
     "msg.slo_mo",
     {0.3f, 0.7f, 1, 1},
     menus::kPurple,
     PaintSloMo,
     SloMoIndicator},
};
static_assert(std::size(kPowerUps) == Hacklands::kPowerUpCount, "one entry for every power-up");

}  // namespace

std::span<const PowerUpContent> PowerUpTable() { return kPowerUps; }

// Searches by id, so the table's order is free to follow the menu's buttons.
const PowerUpContent& PowerUpEntry(Hacklands::PowerUpId id) {
  for (const PowerUpContent& entry : kPowerUps)
    if (entry.id == id) return entry;
  return kPowerUps[0];  // unreachable: every id has its entry (checked by the tests)
}

}  // namespace content
