#pragma once
// A window or screen size the layout and picture tests go through, named "540x960".
#include <string>

namespace game_testing {

struct ScreenSize {
  int width, height;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

}  // namespace game_testing
