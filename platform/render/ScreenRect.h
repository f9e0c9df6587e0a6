#pragma once
// A rectangle on the screen or in a picture: x, y of its first corner, width and height.
namespace platform::render {

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
  bool Contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

}  // namespace platform::render
