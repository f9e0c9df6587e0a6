#pragma once
// The zombie's looks: each a lit material whose palette texture colours the
// regions of the zombie's meshes (skin, shirt, pants, shoes, nose, hair...).
// Every renderer of a zombie shares one look, so swapping the material
// swaps the whole outfit.
namespace platform::render {
class Material;
}
namespace platform::scene {
class AssetRegistry;
}
namespace Quendrix::MaterialTools {
class MaterialSet;
}

namespace content {

struct ZombieLookSet {
  platform::render::Material* classic = nullptr;  // grey-green skin, torn brown shirt, blue jeans
  platform::render::Material* clown = nullptr;    // chalk-white skin, striped outfit, red nose, orange hair
  platform::render::Material* gore = nullptr;     // raw flesh for loose pieces
  // Closed wounds in red blood, green blood and, with blood off, a neutral flesh.
  platform::render::Material* wound = nullptr;
  platform::render::Material* woundGreen = nullptr;
  platform::render::Material* woundBloodless = nullptr;
  // The skins a game mode draws from: each starts with its base look above.
  Quendrix::MaterialTools::MaterialSet* classicSkins = nullptr;  // "ZombieClassicSkins"
  Quendrix::MaterialTools::MaterialSet* clownSkins = nullptr;    // "ZombieClownSkins"
};

// The looks, made in a registry the first time ("ZombieClassic", "ZombieClown", "ZombieGore", the
// three wound looks, the variants and the two skin sets).
ZombieLookSet ZombieLooks(platform::scene::AssetRegistry& assets);

}  // namespace content
