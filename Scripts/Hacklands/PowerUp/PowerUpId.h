#pragma once

namespace Hacklands {

// The power-ups by id. The order is the one the manager updates them in and
// the controller applies its requests in; a reset stops them in reverse.
enum class PowerUpId : int { Cleaver, SloMo, Gun };

inline constexpr int kPowerUpCount = 3;

}  // namespace Hacklands
