#include "content/ZombieLooks.h"

#include <array>
#include <cstdint>
#include <vector>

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
constexpr Palette kGore = {0x8A1010, 0x5A0808, 0x8A1010, 0x8A1010, 0x8A1010,
                           0x8A1010, 0x8A1010, 0x8A1010, 0x8A1010, 0x6A0606};

Material& MakeLook(platform::scene::AssetRegistry& assets, const char* name, const Palette& palette) {
  if (auto* existing = assets.Find<Material>(name)) return *existing;
  std::vector<uint8_t> rgba;
  for (uint32_t c : palette) rgba.insert(rgba.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255});
  auto& texture = assets.Create<Texture>(std::string(name) + "Palette", kZombiePaintCount, 1, std::move(rgba));
  texture.SetFilter(platform::render::TextureFilter::Nearest);
  auto& material = assets.Create<Material>(name);
  material.MainTexture = &texture;
  material.FlatShading = true;
  material.RimColor = platform::core::Rgba(0.7f, 0.9f, 0.6f, 0.3f);
  return material;
}

}  // namespace

ZombieLookSet ZombieLooks(platform::scene::AssetRegistry& assets) {
  ZombieLookSet set;
  set.classic = &MakeLook(assets, "ZombieClassic", kClassic);
  set.clown = &MakeLook(assets, "ZombieClown", kClown);
  set.gore = &MakeLook(assets, "ZombieGore", kGore);
  return set;
}

}  // namespace content
