/*
 * Stores a line's points and works out its width and colour at a position t along it. The key
 * setters sort their lists on entry, which the lookups rely on. A lookup clamps t to 0..1, then
 * blends the start and end values or, when there are keys, the two keys around t.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

namespace platform::render {

// Clamped before the cast, since a negative count would become a huge size_t.
void LineRenderer::SetPositionCount(int count) { positions_.resize(size_t(std::max(count, 0)), core::Vec3(0)); }

void LineRenderer::SetPosition(int index, const core::Vec3& position) {
  if (index >= 0 && index < PositionCount()) positions_[size_t(index)] = position;
}

core::Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < PositionCount() ? positions_[size_t(index)] : core::Vec3(0);
}

// Never resizes, so SetPositionCount comes first: surplus points are dropped, and points not
// supplied keep their old positions.
void LineRenderer::SetPositions(std::span<const core::Vec3> positions) {
  const size_t n = std::min(positions.size(), positions_.size());
  std::copy_n(positions.begin(), n, positions_.begin());
}

void LineRenderer::SetWidthCurve(std::vector<WidthKey> keys) {
  std::sort(keys.begin(), keys.end(), [](const WidthKey& a, const WidthKey& b) { return a.time < b.time; });
  widthCurve_ = std::move(keys);
}

void LineRenderer::SetColorGradient(std::vector<ColorKey> keys) {
  std::sort(keys.begin(), keys.end(), [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
  gradient_ = std::move(keys);
}

namespace {
// Piecewise-linear lookup in keys sorted by time, held flat past both ends.
template <typename Key, typename Value, typename Get, typename Mix>
Value Sample(const std::vector<Key>& keys, float t, Get get, Mix mix) {
  // Needs at least one key, which both callers check. Keys (0, 1) and (0.5, 3) give 2 at t = 0.25,
  // where u = 0.5, and 3 at t = 0.8.
  if (t <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      const float u = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
      return mix(get(keys[i - 1]), get(keys[i]), u);
    }
  }
  return get(keys.back());
}
}  // namespace

float LineRenderer::WidthAt(float t) const {
  t = core::Clamp01(t);
  if (widthCurve_.empty()) return core::Lerp(startWidth_, endWidth_, t);
  // The multiplier scales curve values only, not the start and end widths.
  return widthMultiplier_ * Sample<WidthKey, float>(
                                widthCurve_, t, [](const WidthKey& k) { return k.value; },
                                [](float a, float b, float u) { return core::Lerp(a, b, u); });
}

core::Rgba LineRenderer::ColorAt(float t) const {
  t = core::Clamp01(t);
  if (gradient_.empty()) return core::Rgba::Lerp(startColor_, endColor_, t);
  return Sample<ColorKey, core::Rgba>(
      gradient_, t, [](const ColorKey& k) { return k.color; },
      [](const core::Rgba& a, const core::Rgba& b, float u) { return core::Rgba::Lerp(a, b, u); });
}

}  // namespace platform::render
