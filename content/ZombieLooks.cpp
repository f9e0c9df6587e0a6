#include "content/ZombieLooks.h"

#include <array>
#include <cstdint>
#include <vector>

#include "Scripts/MaterialTools/MaterialSet.h"
#include "content/ZombieMeshes.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/AssetRegistry.h"

namespace content {

namespace {

using platform::render::Material;
using platform::render::Texture;
using Palette = std::array<uint32_t, kZombiePaintCount>;  // 0xRRGGBB, in ZombiePaint order

// Skin, dark skin, shirt, shirt accent, pants, shoes, nose, hair, eyes, blood.
constexpr Palette kClassic = {0x8FA37A, 0x5E6B4C, 0x7A5A3A, 0x5C4128, 0x3B4F7A,
                              0x2E241C, 0x7F9270, 0x2B2620, 0xE8E070, 0x7A0A0A};
constexpr Palette kClown = {0xF2EEE6, 0xC9B9C8, 0xE8C020, 0xD02A8A, 0x4A38B8,
                            0xC82020, 0xE01818, 0xF07818, 0x101010, 0x7A0A0A};
constexpr Palette kClassicBlue = {0x7E94A0, 0x4E5E6A, 0x4A6A3A, 0x34502A, 0x5A4A3A,
                                  0x2A2A2A, 0x6E8490, 0x5A4A3A, 0xF0F0F0, 0x7A0A0A};
constexpr Palette kClassicPale = {0xB8B88A, 0x7E7A5A, 0xA02828, 0x602020, 0x4A4A4A,
                                  0x3A2A1A, 0xA8A87E, 0x6A3A1A, 0xE07020, 0x7A0A0A};
constexpr Palette kClownBlue = {0xF4F0F0, 0xC0C8E0, 0x2A9AE0, 0x30C050, 0xE03A3A,
                                0xF0D020, 0xE01818, 0x30D0E0, 0x101010, 0x7A0A0A};
constexpr Palette kGore = {0x8A1010, 0x5A0808, 0x8A1010, 0x8A1010, 0x8A1010,
                           0x8A1010, 0x8A1010, 0x8A1010, 0x8A1010, 0x6A0606};

// Rim, flesh, bone and marrow of a closed wound, in ZombieWoundPaint order.
using WoundPalette = std::array<uint32_t, kZombieWoundPaintCount>;
constexpr WoundPalette kWoundRed = {0x3A0404, 0x9A1C22, 0xE6DCC4, 0x7A2A20};
constexpr WoundPalette kWoundGreen = {0x1A3004, 0x5A8A1A, 0xE6DCC4, 0x3E5A14};
constexpr WoundPalette kWoundBloodless = {0x6A4A44, 0xC0948A, 0xEDE6D6, 0xA07C6C};

template <size_t N>
Material& MakeLook(platform::scene::AssetRegistry& assets, const char* name, const std::array<uint32_t, N>& palette) {
  if (auto* existing = assets.Find<Material>(name)) return *existing;
  std::vector<uint8_t> rgba;
  for (uint32_t c : palette) rgba.insert(rgba.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255});
  auto& texture = assets.Create<Texture>(std::string(name) + "Palette", int(N), 1, std::move(rgba));
  texture.SetFilter(platform::render::TextureFilter::Nearest);
  auto& material = assets.Create<Material>(name);
  material.MainTexture = &texture;
  material.RimColor = platform::core::Rgba(0.7f, 0.9f, 0.6f, 0.3f);
  return material;
}

Quendrix::MaterialTools::MaterialSet& MakeSet(platform::scene::AssetRegistry& assets, const char* name,
                                              std::vector<Material*> materials) {
  if (auto* existing = assets.Find<Quendrix::MaterialTools::MaterialSet>(name)) return *existing;
  auto& set = assets.Create<Quendrix::MaterialTools::MaterialSet>(name);
  set._materials = std::move(materials);
  return set;
}

}  // namespace

ZombieLookSet ZombieLooks(platform::scene::AssetRegistry& assets) {
  ZombieLookSet set;
  set.classic = &MakeLook(assets, "ZombieClassic", kClassic);
  set.clown = &MakeLook(assets, "ZombieClown", kClown);
  set.gore = &MakeLook(assets, "ZombieGore", kGore);
  set.wound = &MakeLook(assets, "ZombieWound", kWoundRed);
  set.woundGreen = &MakeLook(assets, "ZombieWoundGreen", kWoundGreen);
  set.woundBloodless = &MakeLook(assets, "ZombieWoundBloodless", kWoundBloodless);
  set.classicSkins = &MakeSet(assets, "ZombieClassicSkins",
                              {set.classic, &MakeLook(assets, "ZombieClassicBlue", kClassicBlue),
                               &MakeLook(assets, "ZombieClassicPale", kClassicPale)});
  set.clownSkins = &MakeSet(assets, "ZombieClownSkins", {set.clown, &MakeLook(assets, "ZombieClownBlue", kClownBlue)});
  return set;
}

}  // namespace content
