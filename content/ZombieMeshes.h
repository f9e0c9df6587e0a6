#pragma once
// The zombie's skinned meshes, one per body part, generated in code and
// skinned to the rig with smooth weights across each joint, so a part comes
// off cleanly at its bone and nothing stretches. Texture coordinates pick a
// colour from a look's palette (ZombieLooks.h).
#include <vector>

#include "content/ZombieRig.h"

namespace platform::render {
class Mesh;
}
namespace platform::scene {
class AssetRegistry;
}

namespace content {

// Palette slots, one column each in a look's palette texture; cloth columns
// change colour down their rows (stripes, stains), which texture coordinates
// run through with height.
enum class ZombiePaint : int {
  Skin,
  SkinDark,
  Shirt,
  ShirtAccent,
  Pants,
  Shoes,
  Nose,
  Hair,
  Eye,
  Blood,
  Mouth,
  FacePaint,  // round the eyes: sunken sockets, or the clown's paint
  Count
};
inline constexpr float kZombieClothRowsPerMetre = 2.5f;  // palette repeats down the body
inline constexpr int kZombiePaintCount = int(ZombiePaint::Count);

enum class ZombiePartKind : int { Head, Torso, ArmL, ArmR, LegL, LegR, Count };
inline constexpr int kZombiePartCount = int(ZombiePartKind::Count);

// The closed wounds of the cuts: for each cut part, a cap on the severed
// piece and one on the stump it leaves.
enum class ZombieWound : int {
  HeadPiece,
  HeadStump,
  ArmLPiece,
  ArmLStump,
  ArmRPiece,
  ArmRStump,
  LegLPiece,
  LegLStump,
  LegRPiece,
  LegRStump,
  Count
};
inline constexpr int kZombieWoundCount = int(ZombieWound::Count);

// Where a wound cap is cut from: a plane through `point` (rest pose) whose
// `outward` normal leaves the sliced part's mesh; the cap is drawn `lift`
// further out and is expressed in the rest frame of `bone`, the bone it rides on.
// A cap on a stump the sliced part only overlapped (a shoulder, a hip) lies on
// the surface of the part `onto` instead, where the sliced part went into it.
struct ZombieWoundCut {
  ZombiePartKind sliced;
  ZombieBone bone;
  platform::core::Vec3 point;
  platform::core::Vec3 outward;
  float lift;
  ZombiePartKind onto = ZombiePartKind::Count;  // Count: a flat cap in the cut's plane
};
const ZombieWoundCut& ZombieWoundCutOf(ZombieWound wound);

// Palette slots of the wound looks (ZombieLooks.h).
enum class ZombieWoundPaint : int { Rim, Flesh, Bone, Marrow, Count };
inline constexpr int kZombieWoundPaintCount = int(ZombieWoundPaint::Count);

struct ZombieMeshSet {
  platform::render::Mesh* parts[kZombiePartCount] = {};
  platform::render::Mesh* wounds[kZombieWoundCount] = {};
  platform::render::Mesh* gore = nullptr;  // a small lump of flesh, centred on its origin
  // The bones each part's mesh is skinned to, in the order of its bind poses.
  std::vector<ZombieBone> bones[kZombiePartCount];
};

// The bone array of one part's renderer.
std::vector<ZombieBone> ZombiePartBones(ZombiePartKind part);
// Fills `cap` with the closed wound of `part` (a rest-pose mesh) cut by `cut`:
// a dark rim on the mesh's cross-section there, flesh, and a bone section in
// the middle; laid onto `surface` (the rest-pose mesh of `cut.onto`) when given.
void BuildWoundCap(const platform::render::Mesh& part, const ZombieWoundCut& cut, platform::render::Mesh& cap,
                   const platform::render::Mesh* surface = nullptr);
// The meshes, made in a registry the first time and shared by every zombie of it.
ZombieMeshSet ZombieMeshes(platform::scene::AssetRegistry& assets);

}  // namespace content
