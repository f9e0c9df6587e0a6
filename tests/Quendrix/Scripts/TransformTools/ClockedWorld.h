#pragma once
// A headless world whose frame clock already publishes 1/60 s frames, for
// tests of components that move by TheTime's frame times.
#include "Quendrix/Scripts/Core/TheTime.h"
#include "tests/support/HeadlessWorld.h"

namespace Quendrix::TransformTools {

class ClockedWorld : public testing_support::HeadlessWorld {
 public:
  static constexpr float kDt = float(kFrame);

  ClockedWorld() {
    Core::TheTime::ResetForTests();
    Create("Clock").AddComponent<Core::TheTime>();
    Step();  // the first frame's updates still read the clock's initial step
  }
  ~ClockedWorld() { Core::TheTime::ResetForTests(); }
};

}  // namespace Quendrix::TransformTools
