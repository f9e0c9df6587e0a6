#pragma once
#include "platform/core/Math.h"

namespace Hacklands {

// One pending score: the points of a cut (or the seconds a brain adds), where
// it happened, and the multiplier in force when it was queued.
struct ScoreEvent {
  platform::core::Vec3 Pos{0, 0, 0};
  int Score = 0;
  int Multiplier = 1;
  bool IsHeadShot = false;
  bool IsPerfect = false;
  bool IsTimeExtension = false;
};

}  // namespace Hacklands
