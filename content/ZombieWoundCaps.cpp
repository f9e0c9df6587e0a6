// The closed wounds: each cap is cut from a part mesh's cross-section at the
// cut, so it fills exactly the hole the cut leaves, and is a mesh of its own
// drawn rigidly on one bone (no skinning), hidden until the cut happens.
#include <algorithm>
#include <cmath>
#include <utility>

#include "content/ZombieMeshes.h"
#include "platform/core/Random.h"
#include "platform/render/Mesh.h"

namespace content {

namespace {

using platform::core::Rgba;
using platform::core::Vec2;
using platform::core::Vec3;
using Z = ZombieBone;

constexpr int kCapSides = 16;
// Only the cross-section within this distance of the cut's point belongs to
// the cut (a plane may cross other pieces of the same part mesh further away).
constexpr float kReach = 0.16f;

Vec3 RestAt(Z bone, Vec3 offset = Vec3(0)) { return ZombieRestPosition(bone) + offset; }

// The first ring of a tube from `start` towards `next` and the tube's direction there.
struct TubeEnd {
  Vec3 center;
  Vec3 along;
};

TubeEnd ArmEnd(Z upper, Z lower, float sx) {
  const Vec3 start = RestAt(upper) + Vec3(-0.03f * sx, 0, 0.02f);
  return {start, platform::core::Normalized(platform::core::Lerp(RestAt(upper), RestAt(lower), 0.45f) - start)};
}

TubeEnd LegEnd(Z upper, Z lower) {
  const Vec3 start = RestAt(upper) + Vec3(0, 0.03f, 0);
  return {start, platform::core::Normalized(platform::core::Lerp(RestAt(upper), RestAt(lower), 0.5f) - start)};
}

// The piece's cap closes the tube's first ring; the stump's cap sits `depth`
// down the tube, where the part leaves the body.
ZombieWoundCut PieceCut(ZombiePartKind part, Z bone, const TubeEnd& end) {
  return {part, bone, end.center + end.along * 0.006f, -end.along, 0.008f};
}
ZombieWoundCut StumpCut(ZombiePartKind part, Z bone, const TubeEnd& end, float depth) {
  return {part, bone, end.center + end.along * depth, end.along, 0.002f};
}

// The outline of `part` cut by `cut`, as radii around its centre at evenly spaced angles.
struct Outline {
  Vec3 center, u, v;
  float radius[kCapSides];
};

Outline CrossSection(const platform::render::Mesh& part, const ZombieWoundCut& cut) {
  const Vec3 n = platform::core::Normalized(cut.outward);
  const auto& p = part.Positions();
  const auto& idx = part.Indices();
  std::vector<Vec3> hits;
  for (size_t t = 0; t + 2 < idx.size(); t += 3)
    for (int e = 0; e < 3; ++e) {
      const Vec3 a = p[idx[t + size_t(e)]], b = p[idx[t + size_t((e + 1) % 3)]];
      const float da = platform::core::Dot(a - cut.point, n), db = platform::core::Dot(b - cut.point, n);
      if ((da < 0) == (db < 0)) continue;
      const Vec3 hit = platform::core::Lerp(a, b, da / (da - db));
      if (platform::core::Distance(hit, cut.point) < kReach) hits.push_back(hit);
    }
  Outline o;
  o.center = cut.point;
  if (!hits.empty()) {
    Vec3 sum(0);
    for (const Vec3& h : hits) sum += h;
    o.center = sum / float(hits.size());
  }
  const Vec3 any = std::abs(n.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  o.u = platform::core::Normalized(any - n * platform::core::Dot(any, n));
  o.v = platform::core::Cross(n, o.u);
  // Polar samples of the hits, sorted by angle, then read at even angles.
  std::vector<std::pair<float, float>> polar;
  for (const Vec3& h : hits) {
    const Vec3 d = h - o.center;
    polar.push_back({std::atan2(platform::core::Dot(d, o.v), platform::core::Dot(d, o.u)), platform::core::Length(d)});
  }
  std::sort(polar.begin(), polar.end());
  for (int k = 0; k < kCapSides; ++k) {
    const float a = -platform::core::kPi + 2 * platform::core::kPi * (float(k) + 0.5f) / float(kCapSides);
    if (polar.empty()) {
      o.radius[k] = 0;
      continue;
    }
    auto next = std::lower_bound(polar.begin(), polar.end(), std::pair<float, float>{a, 0.0f});
    const auto& hi = next == polar.end() ? polar.front() : *next;
    const auto& lo = next == polar.begin() ? polar.back() : *(next - 1);
    float span = hi.first - lo.first, into = a - lo.first;
    if (span <= 0) span += 2 * platform::core::kPi;
    if (into < 0) into += 2 * platform::core::kPi;
    o.radius[k] = platform::core::Lerp(lo.second, hi.second, span > 1e-6f ? std::min(1.0f, into / span) : 0.0f);
  }
  return o;
}

}  // namespace

const ZombieWoundCut& ZombieWoundCutOf(ZombieWound wound) {
  using K = ZombiePartKind;
  static const ZombieWoundCut cuts[kZombieWoundCount] = {
      // The head leaves with its stretch of neck; the torso keeps the neck's base.
      {K::Head, Z::Neck, RestAt(Z::Neck, {0, -0.014f, 0}), {0, -1, 0}, 0.008f},
      {K::Torso, Z::Neck, RestAt(Z::Neck, {0, 0.024f, 0}), {0, 1, 0}, 0.008f},
      PieceCut(K::ArmL, Z::UpperArmL, ArmEnd(Z::UpperArmL, Z::LowerArmL, 1)),
      StumpCut(K::ArmL, Z::Chest, ArmEnd(Z::UpperArmL, Z::LowerArmL, 1), 0.065f),
      PieceCut(K::ArmR, Z::UpperArmR, ArmEnd(Z::UpperArmR, Z::LowerArmR, -1)),
      StumpCut(K::ArmR, Z::Chest, ArmEnd(Z::UpperArmR, Z::LowerArmR, -1), 0.065f),
      PieceCut(K::LegL, Z::UpperLegL, LegEnd(Z::UpperLegL, Z::LowerLegL)),
      StumpCut(K::LegL, Z::Hips, LegEnd(Z::UpperLegL, Z::LowerLegL), 0.1f),
      PieceCut(K::LegR, Z::UpperLegR, LegEnd(Z::UpperLegR, Z::LowerLegR)),
      StumpCut(K::LegR, Z::Hips, LegEnd(Z::UpperLegR, Z::LowerLegR), 0.1f),
  };
  return cuts[int(wound)];
}

void BuildWoundCap(const platform::render::Mesh& part, const ZombieWoundCut& cut, platform::render::Mesh& cap) {
  const Outline o = CrossSection(part, cut);
  const Vec3 n = platform::core::Normalized(cut.outward);
  const Vec3 origin = o.center + n * cut.lift - ZombieRestPosition(cut.bone);
  float mean = 0;
  for (float r : o.radius) mean += r / float(kCapSides);
  const float bone = 0.3f * mean;
  platform::core::Random noise(uint64_t(std::lround(mean * 1e5f)));

  // Rings from the rim inwards: how much of the outline (or of the bone's
  // circle) each keeps, how far it bulges out of the cut, and its paint.
  struct Ring {
    float outline, circle, bulge, ragged;
    ZombieWoundPaint paint;
  };
  using W = ZombieWoundPaint;
  const Ring rings[] = {
      {1.05f, 0, 0, 0, W::Rim},           {0.84f, 0, 0.003f, 0.06f, W::Rim}, {0.84f, 0, 0.003f, 0.06f, W::Flesh},
      {0.45f, 0, 0.006f, 0.1f, W::Flesh}, {0, 1.0f, 0.006f, 0, W::Flesh},    {0, 1.0f, 0.006f, 0, W::Bone},
      {0, 0.55f, 0.008f, 0, W::Bone},     {0, 0.55f, 0.008f, 0, W::Marrow},
  };
  constexpr int kRings = int(sizeof(rings) / sizeof(rings[0]));
  std::vector<Vec3> positions;
  std::vector<Vec2> uvs;
  std::vector<Rgba> colors;
  std::vector<uint32_t> indices;
  auto vertex = [&](Vec3 at, W paint) {
    positions.push_back(at);
    uvs.push_back(Vec2((float(paint) + 0.5f) / float(kZombieWoundPaintCount), 0.5f));
    const float shade = noise.Range(0.85f, 1.0f);
    colors.push_back(Rgba(shade, shade, shade, 1));
  };
  for (const Ring& ring : rings)
    for (int k = 0; k < kCapSides; ++k) {
      const float a = -platform::core::kPi + 2 * platform::core::kPi * (float(k) + 0.5f) / float(kCapSides);
      const Vec3 dir = o.u * std::cos(a) + o.v * std::sin(a);
      const float r = (ring.outline * o.radius[k] + ring.circle * bone) * (1 + noise.Range(-ring.ragged, ring.ragged));
      vertex(origin + dir * r + n * ring.bulge, ring.paint);
    }
  for (int r = 0; r + 1 < kRings; ++r) {
    if (rings[r].paint != rings[r + 1].paint) continue;  // a seam between paints, no band
    for (int k = 0; k < kCapSides; ++k) {
      const uint32_t a = uint32_t(r * kCapSides + k), b = uint32_t(r * kCapSides + (k + 1) % kCapSides);
      const uint32_t c = a + kCapSides, d = b + kCapSides;
      indices.insert(indices.end(), {a, b, c, b, d, c});
    }
  }
  const uint32_t center = uint32_t(positions.size());
  vertex(origin + n * 0.009f, W::Marrow);
  const uint32_t last = uint32_t((kRings - 1) * kCapSides);
  for (uint32_t k = 0; k < kCapSides; ++k)
    indices.insert(indices.end(), {last + k, last + (k + 1) % kCapSides, center});
  cap.SetPositions(std::move(positions));
  cap.SetUvs(std::move(uvs));
  cap.SetColors(std::move(colors));
  cap.SetTriangles(std::move(indices));
  cap.RecalculateNormals();
  cap.RecalculateBounds();
}

}  // namespace content
