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

// Palette slots, one texel each in a look's palette texture.
enum class ZombiePaint : int { Skin, SkinDark, Shirt, ShirtAccent, Pants, Shoes, Nose, Hair, Eye, Blood, Count };
inline constexpr int kZombiePaintCount = int(ZombiePaint::Count);

enum class ZombiePartKind : int { Head, Torso, ArmL, ArmR, LegL, LegR, Count };
inline constexpr int kZombiePartCount = int(ZombiePartKind::Count);

struct ZombieMeshSet {
  platform::render::Mesh* parts[kZombiePartCount] = {};
  platform::render::Mesh* gore = nullptr;  // a small lump of flesh, centred on its origin
  // The bones each part's mesh is skinned to, in the order of its bind poses.
  std::vector<ZombieBone> bones[kZombiePartCount];
};

// The bone array of one part's renderer.
std::vector<ZombieBone> ZombiePartBones(ZombiePartKind part);
// The meshes, made in a registry the first time and shared by every zombie of it.
ZombieMeshSet ZombieMeshes(platform::scene::AssetRegistry& assets);

}  // namespace content
