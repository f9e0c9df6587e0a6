#pragma once
// A strip through a list of points, drawn as a camera-facing ribbon whose
// width and colour vary along its length. Width: a curve of (t, value) keys
// over t in 0..1 times WidthMultiplier, or, without keys, from StartWidth to
// EndWidth. Colour: a gradient of (t, colour) keys, or from StartColor to
// EndColor. t runs from 0 at the first point to 1 at the last, by index.
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace platform::render {

struct WidthKey {
  float time = 0;
  float value = 1;
};
struct ColorKey {
  float time = 0;
  core::Rgba color{};
};

class LineRenderer : public Renderer {
 public:
  LineRenderer() : Renderer(RendererKind::Line) {}

  int PositionCount() const { return int(positions_.size()); }
  // Resizes the point list; new points sit at the origin.
  void SetPositionCount(int count);
  // Out-of-range indices are ignored (reads give the origin).
  void SetPosition(int index, const core::Vec3& position);
  core::Vec3 GetPosition(int index) const;
  // Copies as many points as both lists hold.
  void SetPositions(std::span<const core::Vec3> positions);
  const std::vector<core::Vec3>& Positions() const { return positions_; }

  // Points in world space, or in the object's local space.
  bool UseWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }

  float StartWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float EndWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }
  float WidthMultiplier() const { return widthMultiplier_; }
  void SetWidthMultiplier(float m) { widthMultiplier_ = m; }
  // Keys sorted by time; an empty curve uses the start and end widths.
  void SetWidthCurve(std::vector<WidthKey> keys);

  const core::Rgba& StartColor() const { return startColor_; }
  void SetStartColor(const core::Rgba& c) { startColor_ = c; }
  const core::Rgba& EndColor() const { return endColor_; }
  void SetEndColor(const core::Rgba& c) { endColor_ = c; }
  // Keys sorted by time; an empty gradient uses the start and end colours.
  void SetColorGradient(std::vector<ColorKey> keys);

  // Width and colour at t in 0..1 along the line.
  float WidthAt(float t) const;
  core::Rgba ColorAt(float t) const;

 private:
  std::vector<core::Vec3> positions_;
  bool useWorldSpace_ = true;
  float startWidth_ = 1;
  float endWidth_ = 1;
  float widthMultiplier_ = 1;
  std::vector<WidthKey> widthCurve_;
  core::Rgba startColor_{1, 1, 1, 1};
  core::Rgba endColor_{1, 1, 1, 1};
  std::vector<ColorKey> gradient_;
};

}  // namespace platform::render
