#include "content/ZombieMeshes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "platform/core/Random.h"
#include "platform/render/Mesh.h"
#include "platform/scene/AssetRegistry.h"

namespace content {

namespace {

using platform::core::Mat4;
using platform::core::Rgba;
using platform::core::Vec2;
using platform::core::Vec3;
using platform::render::BoneWeight;
using platform::render::Mesh;
using Z = ZombieBone;

constexpr int kSides = 16;
constexpr float kTearDepth = 0.02f;  // how far a torn hem's teeth reach along the limb
constexpr float kHemShade = 0.6f;    // the grime of a frayed edge

// Which layer of cloth a paint is: the shirt over the trousers over bare skin.
int Fabric(ZombiePaint paint) {
  switch (paint) {
    case ZombiePaint::Shirt:
    case ZombiePaint::ShirtAccent:
      return 2;
    case ZombiePaint::Pants:
      return 1;
    default:
      return 0;
  }
}

Vec3 At(Z bone, Vec3 offset = Vec3(0)) { return ZombieRestPosition(bone) + offset; }

// One cross-section of a tube: centre, half-widths across (x) and in depth
// (z), paint and the bones it follows with their weights. On a sided ring a
// bone off to one side (a shoulder's arm) pulls only the vertices on its
// side, the more the further out they are.
struct Ring {
  Vec3 center;
  float rx, rz;
  ZombiePaint paint;
  std::vector<std::pair<Z, float>> weights;
  bool sided = false;
};

// Collects skinned geometry for one part's mesh.
class SkinBuilder {
 public:
  SkinBuilder(std::vector<Z> bones, uint64_t seed) : bones_(std::move(bones)), noise_(seed) {}

  // A closed tube through `control`, `steps` rings between control rings,
  // capped at both ends; `side` is a direction across the tube.
  void Tube(const std::vector<Ring>& control, int steps, Vec3 side, float ragged = 0.08f) {
    std::vector<Ring> rings;
    for (size_t i = 0; i + 1 < control.size(); ++i)
      for (int s = 0; s < steps; ++s) rings.push_back(Mix(control[i], control[i + 1], float(s) / float(steps)));
    rings.push_back(control.back());
    // A colour changes at a seam: the ring is doubled, once in each paint, so
    // the palette is never blended across slots.
    std::vector<Ring> seamed;
    std::vector<bool> seam;
    for (size_t r = 0; r < rings.size(); ++r) {
      if (r > 0 && rings[r].paint != rings[r - 1].paint) {
        seamed.push_back(rings[r]);
        seamed.back().paint = rings[r - 1].paint;
        seam.push_back(true);
      }
      seamed.push_back(rings[r]);
      seam.push_back(false);
    }
    std::vector<float> jag(seamed.size() * kSides);
    for (size_t r = seamed.size(); r-- > 0;)
      for (int k = 0; k < kSides; ++k)
        jag[r * kSides + size_t(k)] = seam[r] ? jag[(r + 1) * kSides + size_t(k)] : 1 + noise_.Range(-ragged, ragged);
    // Where cloth ends (a sleeve, a trouser leg, the shirt over the trousers)
    // the seam is torn: it steps up and down the tube in ragged teeth, and
    // the outer cloth darkens towards its frayed edge.
    std::vector<Vec3> tear(seamed.size() * kSides, Vec3(0));
    std::vector<float> shade(seamed.size(), 1.0f);
    for (size_t r = 1; r + 1 < seamed.size(); ++r) {
      const int above = Fabric(seamed[r].paint), below = Fabric(seamed[r + 1].paint);
      if (!seam[r] || above == below) continue;
      const Vec3 before = seamed[r - 1].center, at = seamed[r].center;
      const Vec3 after = seamed[r + 2 < seamed.size() ? r + 2 : r + 1].center;
      const Vec3 along = platform::core::Normalized(after - before);
      const float depth = std::min(
          kTearDepth, 0.4f * std::min(platform::core::Distance(before, at), platform::core::Distance(at, after)));
      for (size_t k = 0; k < kSides; ++k)
        tear[r * kSides + k] = tear[(r + 1) * kSides + k] =
            along * (depth * (k % 2 ? -0.5f : 1.0f) * noise_.Range(0.3f, 1.0f));
      shade[above > below ? r : r + 1] = kHemShade;
    }
    const uint32_t first = uint32_t(positions_.size());
    for (size_t r = 0; r < seamed.size(); ++r) {
      const Vec3 prev = seamed[r > 0 ? r - 1 : r].center;
      const Vec3 next = seamed[r + 1 < seamed.size() ? r + 1 : r].center;
      Vec3 d = next - prev;
      d = platform::core::Length(d) > 1e-6f ? platform::core::Normalized(d) : Vec3(0, 1, 0);
      if (seam[r] && r > 0) d = platform::core::Normalized(seamed[r].center - seamed[r - 1].center);
      const Vec3 u = platform::core::Normalized(side - d * platform::core::Dot(side, d));
      const Vec3 v = platform::core::Cross(d, u);
      for (int k = 0; k < kSides; ++k) {
        const float a = 2 * platform::core::kPi * float(k) / float(kSides);
        const Ring& ring = seamed[r];
        const size_t at = r * kSides + size_t(k);
        Vertex(ring.center + (u * std::cos(a) * ring.rx + v * std::sin(a) * ring.rz) * jag[at] + tear[at], ring,
               shade[r]);
      }
    }
    // The two rings of a seam share their normals: the colour changes, the surface stays smooth.
    for (uint32_t r = 0; r + 1 < seamed.size(); ++r)
      if (seam[r])
        for (uint32_t k = 0; k < kSides; ++k) welds_.push_back({first + r * kSides + k, first + (r + 1) * kSides + k});
    for (uint32_t r = 0; r + 1 < seamed.size(); ++r)
      for (uint32_t k = 0; k < kSides; ++k) {
        const uint32_t a = first + r * kSides + k, b = first + r * kSides + (k + 1) % kSides;
        Quad(a, b, b + kSides, a + kSides);
      }
    Cap(first, seamed.front(), true);
    Cap(first + uint32_t(seamed.size() - 1) * kSides, seamed.back(), false);
  }

  // A rough ball (eyes, nose, hands, feet, gore lumps); small features take fewer rings.
  void Blob(Vec3 center, Vec3 radii, ZombiePaint paint, std::vector<std::pair<Z, float>> weights, int rings = 6) {
    std::vector<Ring> control;
    for (int i = 0; i <= rings; ++i) {
      const float t = float(i) / float(rings);
      const float y = -1 + 2 * t;
      const float s = std::sqrt(std::max(0.05f, 1 - y * y));
      control.push_back({center + Vec3(0, y * radii.y, 0), radii.x * s, radii.z * s, paint, weights});
    }
    Tube(control, 1, Vec3(1, 0, 0), 0.04f);
  }

  void Finish(Mesh& mesh) {
    std::vector<Mat4> bind;
    for (Z b : bones_) bind.push_back(glm::inverse(glm::translate(Mat4(1.0f), ZombieRestPosition(b))));
    mesh.SetPositions(std::move(positions_));
    mesh.SetUvs(std::move(uvs_));
    mesh.SetColors(std::move(colors_));
    mesh.SetTriangles(std::move(indices_));
    mesh.SetBoneWeights(std::move(weights_));
    mesh.SetBindPoses(std::move(bind));
    mesh.RecalculateNormals();
    std::vector<Vec3> normals = mesh.Normals();
    for (const auto& [a, b] : welds_) normals[a] = normals[b] = platform::core::Normalized(normals[a] + normals[b]);
    mesh.SetNormals(std::move(normals));
    mesh.RecalculateBounds();
  }

 private:
  static Ring Mix(const Ring& a, const Ring& b, float t) {
    Ring r{platform::core::Lerp(a.center, b.center, t),
           platform::core::Lerp(a.rx, b.rx, t),
           platform::core::Lerp(a.rz, b.rz, t),
           t < 0.5f ? a.paint : b.paint,
           {},
           a.sided || b.sided};
    for (const auto& [bone, w] : a.weights) r.weights.push_back({bone, w * (1 - t)});
    for (const auto& [bone, w] : b.weights) r.weights.push_back({bone, w * t});
    return r;
  }

  // How much `bone` of a sided ring pulls the vertex at `p`.
  static float Side(const Ring& ring, Z bone, const Vec3& p) {
    const float off = ZombieRestPosition(bone).x - ring.center.x;
    if (!ring.sided || std::abs(off) < 0.05f) return 1;
    return std::clamp((p.x - ring.center.x) / ring.rx * (off > 0 ? 1.0f : -1.0f), 0.0f, 1.0f);
  }

  BoneWeight Weights(const Ring& ring, const Vec3& p) const {
    std::vector<std::pair<int, float>> merged;
    for (const auto& [bone, pull] : ring.weights) {
      const float w = pull * Side(ring, bone, p);
      const int index = int(std::find(bones_.begin(), bones_.end(), bone) - bones_.begin());
      auto it = std::find_if(merged.begin(), merged.end(), [&](const auto& m) { return m.first == index; });
      if (it != merged.end())
        it->second += w;
      else
        merged.push_back({index, w});
    }
    std::sort(merged.begin(), merged.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    BoneWeight bw;
    bw.weight = {0, 0, 0, 0};
    float total = 0;
    for (size_t i = 0; i < merged.size() && i < 4; ++i) total += merged[i].second;
    for (size_t i = 0; i < merged.size() && i < 4; ++i) {
      bw.index[i] = uint16_t(merged[i].first);
      bw.weight[i] = total > 0 ? merged[i].second / total : (i == 0 ? 1.0f : 0.0f);
    }
    return bw;
  }

  void Vertex(const Vec3& p, const Ring& ring, float shade = 1) {
    positions_.push_back(p);
    uvs_.push_back(Vec2((float(ring.paint) + 0.5f) / float(kZombiePaintCount), p.y * kZombieClothRowsPerMetre));
    const float grime = noise_.Range(0.78f, 1.0f) * shade;
    colors_.push_back(Rgba(grime, grime, grime, 1));
    weights_.push_back(Weights(ring, p));
  }

  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // Counter-clockwise seen from outside.
    indices_.insert(indices_.end(), {a, c, b, a, d, c});
  }

  void Cap(uint32_t ringStart, const Ring& ring, bool start) {
    const uint32_t center = uint32_t(positions_.size());
    Vertex(ring.center, ring);
    for (uint32_t k = 0; k < kSides; ++k) {
      const uint32_t a = ringStart + k, b = ringStart + (k + 1) % kSides;
      if (start)
        indices_.insert(indices_.end(), {center, a, b});
      else
        indices_.insert(indices_.end(), {center, b, a});
    }
  }

  std::vector<Z> bones_;
  platform::core::Random noise_;
  std::vector<Vec3> positions_;
  std::vector<Vec2> uvs_;
  std::vector<Rgba> colors_;
  std::vector<uint32_t> indices_;
  std::vector<BoneWeight> weights_;
  std::vector<std::pair<uint32_t, uint32_t>> welds_;  // vertices at one place that share a normal
};

using P = ZombiePaint;

void BuildHead(SkinBuilder& s) {
  const Vec3 h = At(Z::Head);
  // Neck skin blends into the head; jaw, cheeks, cranium, then a tuft of hair.
  s.Tube({{At(Z::Neck, {0, -0.02f, 0}), 0.06f, 0.06f, P::Skin, {{Z::Neck, 1}}},
          {h + Vec3(0, -0.02f, 0), 0.065f, 0.065f, P::Skin, {{Z::Neck, 0.5f}, {Z::Head, 0.5f}}},
          {h + Vec3(0, 0.04f, -0.01f), 0.1f, 0.11f, P::SkinDark, {{Z::Head, 1}}},
          {h + Vec3(0, 0.12f, -0.01f), 0.115f, 0.125f, P::Skin, {{Z::Head, 1}}},
          {h + Vec3(0.01f, 0.2f, 0), 0.11f, 0.12f, P::Skin, {{Z::Head, 1}}},
          {h + Vec3(0.01f, 0.25f, 0.01f), 0.085f, 0.095f, P::Hair, {{Z::Head, 1}}},
          {h + Vec3(0, 0.28f, 0.01f), 0.03f, 0.035f, P::Hair, {{Z::Head, 1}}}},
         3, Vec3(1, 0, 0), 0.1f);
  // The face, each feature a little proud of the surface so that it reads at
  // play size: lopsided eyes in their sockets (or the clown's paint), heavy
  // brows, the nose and a wide mouth.
  const std::vector<std::pair<Z, float>> head{{Z::Head, 1}};
  s.Blob(h + Vec3(0.045f, 0.14f, -0.118f), Vec3(0.024f, 0.02f, 0.014f), P::Eye, head, 4);
  s.Blob(h + Vec3(-0.04f, 0.13f, -0.118f), Vec3(0.02f, 0.024f, 0.014f), P::Eye, head, 4);
  s.Blob(h + Vec3(0.046f, 0.138f, -0.114f), Vec3(0.036f, 0.032f, 0.01f), P::FacePaint, head, 4);
  s.Blob(h + Vec3(-0.041f, 0.128f, -0.114f), Vec3(0.032f, 0.036f, 0.01f), P::FacePaint, head, 4);
  s.Blob(h + Vec3(0.05f, 0.178f, -0.11f), Vec3(0.036f, 0.011f, 0.013f), P::Hair, head, 4);
  s.Blob(h + Vec3(-0.042f, 0.172f, -0.11f), Vec3(0.034f, 0.012f, 0.013f), P::Hair, head, 4);
  s.Blob(h + Vec3(0, 0.09f, -0.13f), Vec3(0.028f, 0.026f, 0.028f), P::Nose, head);
  s.Blob(h + Vec3(0.005f, 0.045f, -0.112f), Vec3(0.05f, 0.013f, 0.014f), P::Mouth, head, 4);
}

void BuildTorso(SkinBuilder& s) {
  const Vec3 hips = At(Z::Hips), spine = At(Z::Spine), chest = At(Z::Chest), neck = At(Z::Neck);
  s.Tube({{hips + Vec3(0, -0.1f, 0), 0.15f, 0.1f, P::Pants, {{Z::Hips, 1}}},
          {hips + Vec3(0, 0.02f, 0), 0.17f, 0.11f, P::Pants, {{Z::Hips, 1}}},
          {spine + Vec3(0, -0.03f, 0), 0.16f, 0.1f, P::Shirt, {{Z::Hips, 0.4f}, {Z::Spine, 0.6f}}},
          {spine + Vec3(0, 0.08f, -0.02f), 0.17f, 0.11f, P::ShirtAccent, {{Z::Spine, 0.5f}, {Z::Chest, 0.5f}}},
          {chest + Vec3(0, 0.08f, 0), 0.2f, 0.12f, P::Shirt, {{Z::Chest, 1}}},
          {chest + Vec3(0, 0.17f, 0.01f),
           0.22f,
           0.11f,
           P::Shirt,
           {{Z::Chest, 0.7f}, {Z::UpperArmL, 0.3f}, {Z::UpperArmR, 0.3f}},
           true},
          {neck + Vec3(0, -0.03f, 0.02f), 0.08f, 0.07f, P::Skin, {{Z::Chest, 0.5f}, {Z::Neck, 0.5f}}},
          {neck + Vec3(0, 0.03f, 0), 0.06f, 0.06f, P::Skin, {{Z::Neck, 1}}}},
         2, Vec3(1, 0, 0), 0.07f);
  // Thigh tops, so the hips stay closed where the legs come off; rigid on the
  // hips, like the wound cap that closes them.
  for (Z leg : {Z::UpperLegL, Z::UpperLegR})
    s.Blob(At(leg, {0, -0.02f, 0}), Vec3(0.085f, 0.06f, 0.085f), P::Pants, {{Z::Hips, 1}});
}

void BuildArm(SkinBuilder& s, Z upper, Z lower, Z hand, float sx) {
  const Vec3 shoulder = At(upper), elbow = At(lower), wrist = At(hand);
  // The first ring, where the arm comes off, is rigid on the upper arm, as is
  // the wound cap that closes it.
  s.Tube({{shoulder + Vec3(-0.03f * sx, 0, 0.02f), 0.07f, 0.07f, P::Shirt, {{upper, 1}}},
          {platform::core::Lerp(shoulder, elbow, 0.45f), 0.058f, 0.055f, P::Shirt, {{upper, 1}}},
          {platform::core::Lerp(shoulder, elbow, 0.7f), 0.05f, 0.048f, P::Skin, {{upper, 1}}},
          {elbow, 0.045f, 0.045f, P::SkinDark, {{upper, 0.5f}, {lower, 0.5f}}},
          {platform::core::Lerp(elbow, wrist, 0.5f), 0.042f, 0.04f, P::Skin, {{lower, 1}}},
          {wrist, 0.032f, 0.03f, P::Skin, {{lower, 0.5f}, {hand, 0.5f}}}},
         2, Vec3(0, 1, 0), 0.09f);
  s.Blob(wrist + Vec3(0, -0.01f, -0.06f), Vec3(0.045f, 0.03f, 0.07f), P::SkinDark, {{hand, 1}});
}

void BuildLeg(SkinBuilder& s, Z upper, Z lower, Z foot) {
  const Vec3 hip = At(upper), knee = At(lower), ankle = At(foot);
  s.Tube({{hip + Vec3(0, 0.03f, 0), 0.085f, 0.085f, P::Pants, {{upper, 1}}},
          {platform::core::Lerp(hip, knee, 0.5f), 0.075f, 0.075f, P::Pants, {{upper, 1}}},
          {knee, 0.06f, 0.062f, P::Pants, {{upper, 0.5f}, {lower, 0.5f}}},
          {platform::core::Lerp(knee, ankle, 0.55f), 0.055f, 0.055f, P::Pants, {{lower, 1}}},
          {ankle + Vec3(0, 0.01f, 0), 0.045f, 0.045f, P::Skin, {{lower, 0.6f}, {foot, 0.4f}}}},
         2, Vec3(1, 0, 0), 0.08f);
  s.Blob(ankle + Vec3(0, -0.02f, -0.05f), Vec3(0.055f, 0.05f, 0.12f), P::Shoes, {{foot, 1}});
}

void BuildPart(SkinBuilder& s, ZombiePartKind kind) {
  switch (kind) {
    case ZombiePartKind::Head:
      BuildHead(s);
      break;
    case ZombiePartKind::Torso:
      BuildTorso(s);
      break;
    case ZombiePartKind::ArmL:
      BuildArm(s, Z::UpperArmL, Z::LowerArmL, Z::HandL, 1);
      break;
    case ZombiePartKind::ArmR:
      BuildArm(s, Z::UpperArmR, Z::LowerArmR, Z::HandR, -1);
      break;
    case ZombiePartKind::LegL:
      BuildLeg(s, Z::UpperLegL, Z::LowerLegL, Z::FootL);
      break;
    case ZombiePartKind::LegR:
      BuildLeg(s, Z::UpperLegR, Z::LowerLegR, Z::FootR);
      break;
    case ZombiePartKind::Count:
      break;
  }
}

}  // namespace

std::vector<ZombieBone> ZombiePartBones(ZombiePartKind part) {
  switch (part) {
    case ZombiePartKind::Head:
      return {Z::Neck, Z::Head};
    case ZombiePartKind::Torso:
      return {Z::Hips, Z::Spine, Z::Chest, Z::Neck, Z::UpperArmL, Z::UpperArmR, Z::UpperLegL, Z::UpperLegR};
    case ZombiePartKind::ArmL:
      return {Z::Chest, Z::UpperArmL, Z::LowerArmL, Z::HandL};
    case ZombiePartKind::ArmR:
      return {Z::Chest, Z::UpperArmR, Z::LowerArmR, Z::HandR};
    case ZombiePartKind::LegL:
      return {Z::Hips, Z::UpperLegL, Z::LowerLegL, Z::FootL};
    case ZombiePartKind::LegR:
      return {Z::Hips, Z::UpperLegR, Z::LowerLegR, Z::FootR};
    case ZombiePartKind::Count:
      break;
  }
  return {};
}

ZombieMeshSet ZombieMeshes(platform::scene::AssetRegistry& assets) {
  static const char* const kNames[kZombiePartCount] = {"ZombieHeadMesh", "ZombieTorsoMesh", "ZombieArmLMesh",
                                                       "ZombieArmRMesh", "ZombieLegLMesh",  "ZombieLegRMesh"};
  ZombieMeshSet set;
  for (int i = 0; i < kZombiePartCount; ++i) {
    const auto kind = ZombiePartKind(i);
    set.bones[i] = ZombiePartBones(kind);
    set.parts[i] = assets.Find<Mesh>(kNames[i]);
    if (set.parts[i]) continue;
    SkinBuilder s(set.bones[i], 1000 + uint64_t(i));
    BuildPart(s, kind);
    set.parts[i] = &assets.Create<Mesh>(kNames[i]);
    s.Finish(*set.parts[i]);
  }
  static const char* const kWoundNames[kZombieWoundCount] = {
      "ZombieHeadPieceWound", "ZombieHeadStumpWound", "ZombieArmLPieceWound", "ZombieArmLStumpWound",
      "ZombieArmRPieceWound", "ZombieArmRStumpWound", "ZombieLegLPieceWound", "ZombieLegLStumpWound",
      "ZombieLegRPieceWound", "ZombieLegRStumpWound"};
  for (int i = 0; i < kZombieWoundCount; ++i) {
    set.wounds[i] = assets.Find<Mesh>(kWoundNames[i]);
    if (set.wounds[i]) continue;
    const ZombieWoundCut& cut = ZombieWoundCutOf(ZombieWound(i));
    set.wounds[i] = &assets.Create<Mesh>(kWoundNames[i]);
    BuildWoundCap(*set.parts[int(cut.sliced)], cut, *set.wounds[i],
                  cut.onto == ZombiePartKind::Count ? nullptr : set.parts[int(cut.onto)]);
  }
  set.gore = assets.Find<Mesh>("ZombieGoreMesh");
  if (!set.gore) {
    SkinBuilder gore({Z::Hips}, 77);
    gore.Blob(Vec3(0), Vec3(0.045f, 0.035f, 0.04f), P::Blood, {{Z::Hips, 1}});
    set.gore = &assets.Create<Mesh>("ZombieGoreMesh");
    gore.Finish(*set.gore);
  }
  return set;
}

}  // namespace content
