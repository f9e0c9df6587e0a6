#pragma once
// The power-ups as content: one entry each, with everything the game scene
// makes for it (its bonus item and icon, its message and button, its HUD
// indicator). The code of a power-up is its class behind the manager; this
// table and that class are all that a new power-up needs, with its id.
#include <span>

#include "Scripts/Hacklands/PowerUp/PowerUpId.h"
#include "content/PowerUpHud.h"
#include "platform/core/Math.h"

namespace content {

// Names of the shared events raised when a bonus item is sliced.
inline constexpr const char* kCleaverHitEvent = "CleaverHit";
inline constexpr const char* kGunHitEvent = "GunHit";
inline constexpr const char* kSloMoHitEvent = "SloMoHit";

// The colour of an icon's pixel at (x, y), both in -1..1 and y upwards; alpha 0 where it has none.
using IconPainter = platform::core::Rgba (*)(float x, float y);

struct PowerUpContent {
  Hacklands::PowerUpId id;
  // Its bonus item; "<name>Icon", "<name>Hit" and "Launch<name>" are its icon,
  // its hit burst and the request that throws it (the waves name that request).
  const char* name;
  const char* hitEvent;         // raised when its bonus item is sliced; the game controller then activates it
  const char* text;             // the message shown when it starts, also its button's label on the game menu
  platform::core::Rgba burst;   // the burst when its bonus item is sliced
  platform::core::Rgba button;  // its button on the game menu (modes with unlimited power-ups)
  IconPainter icon;
  PowerUpIndicator indicator;  // its HUD indicator; none for a power-up without one
};

// Every power-up, in the order of their buttons on the game menu.
std::span<const PowerUpContent> PowerUpTable();
const PowerUpContent& PowerUpEntry(Hacklands::PowerUpId id);

}  // namespace content
