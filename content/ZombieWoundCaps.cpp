// The closed wounds: each cap is cut from a part mesh's cross-section at the
// cut, so it fills exactly the hole the cut leaves, and is a mesh of its own
// drawn rigidly on one bone (no skinning), hidden until the cut happens.
#include <algorithm>
#include <cmath>
#include <limits>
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
  return {part, bone, end.center + end.along * depth, end.along, 0.004f, ZombiePartKind::Torso};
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

// Where a ray from `from` along `dir` first meets `surface`, if it does, and
// the surface's normal there (facing the ray).
bool CastOnto(const platform::render::Mesh& surface, Vec3 from, Vec3 dir, Vec3& hit, Vec3& normal) {
  const auto& p = surface.Positions();
  const auto& idx = surface.Indices();
  float nearest = std::numeric_limits<float>::max();
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const Vec3 a = p[idx[t]], e1 = p[idx[t + 1]] - a, e2 = p[idx[t + 2]] - a;
    const Vec3 q = platform::core::Cross(dir, e2);
    const float det = platform::core::Dot(e1, q);
    if (std::abs(det) < 1e-9f) continue;
    const Vec3 s = from - a;
    const float u = platform::core::Dot(s, q) / det;
    if (u < 0 || u > 1) continue;
    const Vec3 r = platform::core::Cross(s, e1);
    const float v = platform::core::Dot(dir, r) / det;
    if (v < 0 || u + v > 1) continue;
    const float along = platform::core::Dot(e2, r) / det;
    if (along <= 0 || along >= nearest) continue;
    nearest = along;
    normal = platform::core::Normalized(platform::core::Cross(e1, e2));
    if (platform::core::Dot(normal, dir) > 0) normal = -normal;
  }
  if (nearest == std::numeric_limits<float>::max()) return false;
  hit = from + dir * nearest;
  return true;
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

void BuildWoundCap(const platform::render::Mesh& part, const ZombieWoundCut& cut, platform::render::Mesh& cap,
                   const platform::render::Mesh* surface) {
  const Outline o = CrossSection(part, cut);
  const Vec3 n = platform::core::Normalized(cut.outward);
  const Vec3 rest = ZombieRestPosition(cut.bone);
  auto direction = [&](int k) {
    const float a = -platform::core::kPi + 2 * platform::core::kPi * (float(k) + 0.5f) / float(kCapSides);
    return o.u * std::cos(a) + o.v * std::sin(a);
  };

  // On a surface, a point moves along a direction to where it meets the
  // surface and stands off it along the surface's normal. The outline comes
  // in along the cut's normal, each side keeping as much of it as lies over
  // the surface where that faces the cut, so the rim never hangs past an
  // edge; the bone comes in along the surface's normal at the middle, so it
  // stays round on a slanting surface.
  constexpr float kAbove = 0.2f;   // rays start this far outside the cut, clear of the surface
  constexpr float kFacing = 0.1f;  // the least cosine between the surface and the cut's normal
  auto land = [&](Vec3 at, Vec3 along, Vec3& hit, Vec3& normal) {
    return surface && CastOnto(*surface, at + along * kAbove, -along, hit, normal);
  };
  Vec3 rim[kCapSides];
  Vec3 center(0);
  for (int k = 0; k < kCapSides; ++k) {
    float keep = 1;
    auto over = [&] {
      Vec3 hit, normal;
      return land(o.center + direction(k) * o.radius[k] * keep, n, hit, normal) &&
             platform::core::Dot(normal, n) > kFacing;
    };
    while (surface && keep > 0.15f && !over()) keep -= 0.1f;
    rim[k] = o.center + direction(k) * o.radius[k] * keep;
    center += rim[k] / float(kCapSides);
  }
  float mean = 0;
  for (const Vec3& r : rim) mean += platform::core::Distance(r, center) / float(kCapSides);
  const float bone = 0.3f * mean;
  platform::core::Random noise(uint64_t(std::lround(mean * 1e5f)));
  Vec3 middle = center, up = n;
  land(center, n, middle, up);
  auto place = [&](Vec3 at, Vec3 along, float bulge) {
    Vec3 out = along;
    land(at, along, at, out);
    return at + out * (cut.lift + bulge) - rest;
  };

  // Rings from the rim inwards: how much of the outline, or of the bone's
  // circle, each keeps, how far it bulges out of the cut, and its paint. The
  // rim sits on the mesh itself and darkens into the flesh.
  struct Ring {
    float outline, circle, bulge, ragged;
    ZombieWoundPaint paint;
  };
  using W = ZombieWoundPaint;
  const Ring rings[] = {
      {1, 0, 0, 0, W::Rim},
      {0.8f, 0, 0.004f, 0.05f, W::Rim},
      {0.8f, 0, 0.004f, 0.05f, W::Flesh},
      {0.45f, 0, 0.007f, 0.1f, W::Flesh},
      {0, 1.0f, 0.008f, 0, W::Flesh},
      {0, 1.0f, 0.008f, 0, W::Bone},
      {0, 0.55f, 0.01f, 0.05f, W::Bone},
      {0, 0.55f, 0.01f, 0.05f, W::Marrow},
  };
  constexpr int kRings = int(sizeof(rings) / sizeof(rings[0]));
  std::vector<Vec3> positions;
  std::vector<Vec2> uvs;
  std::vector<Rgba> colors;
  std::vector<uint32_t> indices;
  auto vertex = [&](Vec3 at, W paint) {
    positions.push_back(at);
    uvs.push_back(Vec2((float(paint) + 0.5f) / float(kZombieWoundPaintCount), 0.5f));
    const float shade = paint == W::Rim ? noise.Range(0.55f, 0.7f) : noise.Range(0.85f, 1.0f);
    colors.push_back(Rgba(shade, shade, shade, 1));
  };
  for (const Ring& ring : rings)
    for (int k = 0; k < kCapSides; ++k) {
      const float ragged = 1 + noise.Range(-ring.ragged, ring.ragged);
      if (ring.circle > 0) {
        const Vec3 across = platform::core::Normalized(direction(k) - up * platform::core::Dot(direction(k), up));
        vertex(place(middle + across * (ring.circle * bone * ragged), up, ring.bulge), ring.paint);
      } else {
        vertex(place(center + (rim[k] - center) * (ring.outline * ragged), n, ring.bulge), ring.paint);
      }
    }
  for (int r = 0; r + 1 < kRings; ++r) {
    if (rings[r].paint != rings[r + 1].paint) continue;  // a seam between paints, no band
    for (int k = 0; k < kCapSides; ++k) {
      const uint32_t a = uint32_t(r * kCapSides + k), b = uint32_t(r * kCapSides + (k + 1) % kCapSides);
      const uint32_t c = a + kCapSides, d = b + kCapSides;
      indices.insert(indices.end(), {a, b, c, b, d, c});
    }
  }
  const uint32_t pith = uint32_t(positions.size());
  vertex(middle + up * (cut.lift + 0.011f) - rest, W::Marrow);
  const uint32_t last = uint32_t((kRings - 1) * kCapSides);
  for (uint32_t k = 0; k < kCapSides; ++k) indices.insert(indices.end(), {last + k, last + (k + 1) % kCapSides, pith});
  cap.SetPositions(std::move(positions));
  cap.SetUvs(std::move(uvs));
  cap.SetColors(std::move(colors));
  cap.SetTriangles(std::move(indices));
  cap.RecalculateNormals();
  cap.RecalculateBounds();
}

}  // namespace content
