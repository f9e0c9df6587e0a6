#pragma once
// A picture the generators paint with signed-distance shapes: each shape is
// sampled once per pixel with a one-pixel soft edge, so edges are smooth at
// any size, and painted over what is there.
#include <functional>
#include <string>
#include <vector>

namespace tools {

struct Rgba {
  float r, g, b, a;
};

inline Rgba Grey(float v, float a = 1) { return {v, v, v, a}; }

// Distance from p to a rounded box centred at c with half size h and corner radius r (negative inside).
float RoundedBox(float px, float py, float cx, float cy, float hx, float hy, float r);
float Circle(float px, float py, float cx, float cy, float r);
// Distance from p to the segment a..b thickened to radius r.
float Segment(float px, float py, float ax, float ay, float bx, float by, float r);

class Canvas {
 public:
  using Distance = std::function<float(float, float)>;
  using Colour = std::function<Rgba(float, float)>;

  Canvas(int w, int h);
  int W() const { return w_; }
  int H() const { return h_; }
  // Paints `colour(x, y)` over every pixel where `distance(x, y)` (in pixels) covers it.
  void Paint(const Distance& distance, const Colour& colour);
  // Writes the picture as a PNG; false with `error` set when it cannot.
  bool Save(const std::string& path, std::string& error) const;

 private:
  int w_, h_;
  std::vector<Rgba> px_;
};

}  // namespace tools
