/*
 * Makes the zombie's materials, painting each palette texture in code. A palette holds one colour
 * per paint slot; Paint spreads it into a grid with a column per slot, and MakeLook turns that
 * grid into a texture and material. The mesh builder picks the column through u and lets v run
 * with height, so rows become bands around the body. Textures, materials and skin sets live in the
 * registry under fixed names, and later calls find them there.
 */
#include "content/ZombieLooks.h"

#include <algorithm>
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

// Skin, dark skin, shirt, shirt accent, pants, shoes, nose, hair, eyes, blood, mouth, face paint.
constexpr Palette kClassic = {0x8FA37A, 0x5E6B4C, 0x7A5A3A, 0x5C4128, 0x3B4F7A, 0x2E241C,
                              0x7F9270, 0x2B2620, 0xE8E070, 0x7A0A0A, 0x1A0808, 0x45523A};
constexpr Palette kClown = {0xF2EEE6, 0xC9B9C8, 0xE8C020, 0xD02A8A, 0x4A38B8, 0xC82020,
                            0xE01818, 0xF07818, 0x101010, 0x7A0A0A, 0xD01818, 0x2A50D0};
constexpr Palette kClassicBlue = {0x7E94A0, 0x4E5E6A, 0x4A6A3A, 0x34502A, 0x5A4A3A, 0x2A2A2A,
                                  0x6E8490, 0x5A4A3A, 0xF0F0F0, 0x7A0A0A, 0x221418, 0x3E4C58};
constexpr Palette kClassicPale = {0xB8B88A, 0x7E7A5A, 0xA02828, 0x602020, 0x4A4A4A, 0x3A2A1A,
                                  0xA8A87E, 0x6A3A1A, 0xE07020, 0x7A0A0A, 0x3A1410, 0x6A6648};
constexpr Palette kClownBlue = {0xF4F0F0, 0xC0C8E0, 0x2A9AE0, 0x30C050, 0xE03A3A, 0xF0D020,
                                0xE01818, 0x30D0E0, 0x101010, 0x7A0A0A, 0xD01818, 0xD02A8A};
// Skin and clothes share one red, so no outfit shows on a loose piece.
constexpr Palette kGore = {0x8A1010, 0x5A0808, 0x8A1010, 0x8A1010, 0x8A1010, 0x8A1010,
                           0x8A1010, 0x8A1010, 0x8A1010, 0x6A0606, 0x5A0808, 0x5A0808};

// How a look's cloth changes down its rows: a zombie's clothes are stained
// and faded, a clown's shirt is striped in its accent colour.
enum class Cloth { Plain, Worn, Striped };
// The stripe pattern and the wear table both have to fill this many rows exactly, or the repeat
// would show a break.
constexpr int kClothRows = 16;  // one repeat, 1 / kZombieClothRowsPerMetre tall

uint32_t Scaled(uint32_t c, float f) {
  // The clamp keeps a brightened channel from spilling into its neighbour: 0xE8 * 1.12 is about
  // 259 and becomes 255. Fractions are dropped, so 0x3B4F7A at 0.62 gives 0x24304B.
  auto ch = [&](int shift) { return uint32_t(std::min(255.0f, float((c >> shift) & 0xFF) * f)) << shift; };
  return ch(16) | ch(8) | ch(0);
}

// The colour of `slot` in `row`: worn cloth has dark stains and pale, faded rows; striped cloth alternates.
uint32_t ClothColor(const Palette& palette, int slot, int row, Cloth cloth) {
  const uint32_t c = palette[size_t(slot)];
  const bool fabric = slot == int(ZombiePaint::Shirt) || slot == int(ZombiePaint::Pants);
  if (!fabric || cloth == Cloth::Plain) return c;
  if (cloth == Cloth::Striped)
    return slot == int(ZombiePaint::Shirt) && (row / 4) % 2 ? palette[size_t(ZombiePaint::ShirtAccent)] : c;
  constexpr float kWorn[kClothRows] = {1,     0.92f, 0.62f, 0.7f, 1,     1.08f, 1,     0.95f,
                                       1.12f, 1,     0.9f,  1,    0.58f, 0.9f,  1.05f, 1};
  // The slot shifts the start in the table so that shirt and trousers are not stained at the same
  // height. With the shirt in slot 2 and the trousers in slot 4, the 0.58 stain falls on row 2 of
  // the shirt and row 8 of the trousers.
  return Scaled(c, kWorn[(row + slot * 5) % kClothRows]);
}

// Rim, flesh, bone and marrow of a closed wound, in ZombieWoundPaint order.
using WoundPalette = std::array<uint32_t, kZombieWoundPaintCount>;
constexpr WoundPalette kWoundRed = {0x3A0404, 0x9A1C22, 0xE6DCC4, 0x7A2A20};
constexpr WoundPalette kWoundGreen = {0x1A3004, 0x5A8A1A, 0xE6DCC4, 0x3E5A14};
constexpr WoundPalette kWoundBloodless = {0x6A4A44, 0xC0948A, 0xEDE6D6, 0xA07C6C};

// A look's palette texture: columns of texels, 0xRRGGBB, row after row.
struct Picture {
  int width;
  std::vector<uint32_t> texels;
};

// Rows are the outer loop because the texels are stored row by row; swapping the loops would
// scramble slots and rows.
Picture Paint(const Palette& palette, Cloth cloth) {
  Picture picture{kZombiePaintCount, {}};
  for (int row = 0; row < kClothRows; ++row)
    for (int slot = 0; slot < kZombiePaintCount; ++slot)
      picture.texels.push_back(ClothColor(palette, slot, row, cloth));
  return picture;
}

// A wound needs no change along v, so its picture is a single row.
Picture Paint(const WoundPalette& palette) { return {kZombieWoundPaintCount, {palette.begin(), palette.end()}}; }

Material& MakeLook(platform::scene::AssetRegistry& assets, const char* name, const Picture& picture) {
  // An existing material is returned as it is and `picture` is ignored, so a name must stand for
  // one palette only.
  if (auto* existing = assets.Find<Material>(name)) return *existing;
  std::vector<uint8_t> rgba;
  for (uint32_t c : picture.texels) rgba.insert(rgba.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255});
  // The height follows from the texel count, which therefore has to be a multiple of the width.
  const int rows = int(picture.texels.size()) / picture.width;
  auto& texture = assets.Create<Texture>(std::string(name) + "Palette", picture.width, rows, std::move(rgba));
  // The meshes' v is height times kZombieClothRowsPerMetre and leaves the 0 to 1 range, so the
  // rows have to repeat.
  texture.SetWrap(platform::render::TextureWrap::Repeat);
  // Nearest filtering keeps neighbouring slots from blending, which would bleed one paint's colour
  // into the next, and gives the bands hard edges.
  texture.SetFilter(platform::render::TextureFilter::Nearest);
  auto& material = assets.Create<Material>(name);
  material.MainTexture = &texture;
  material.RimColor = platform::core::Rgba(0.7f, 0.9f, 0.6f, 0.3f);
  return material;
}

Quendrix::MaterialTools::MaterialSet& MakeSet(platform::scene::AssetRegistry& assets, const char* name,
                                              std::vector<Material*> materials) {
  // A set that already exists keeps its materials; the list passed in is dropped.
  if (auto* existing = assets.Find<Quendrix::MaterialTools::MaterialSet>(name)) return *existing;
  auto& set = assets.Create<Quendrix::MaterialTools::MaterialSet>(name);
  set._materials = std::move(materials);
  return set;
}

}  // namespace

ZombieLookSet ZombieLooks(platform::scene::AssetRegistry& assets) {
  ZombieLookSet set;
  set.classic = &MakeLook(assets, "ZombieClassic", Paint(kClassic, Cloth::Worn));
  set.clown = &MakeLook(assets, "ZombieClown", Paint(kClown, Cloth::Striped));
  set.gore = &MakeLook(assets, "ZombieGore", Paint(kGore, Cloth::Plain));
  set.wound = &MakeLook(assets, "ZombieWound", Paint(kWoundRed));
  set.woundGreen = &MakeLook(assets, "ZombieWoundGreen", Paint(kWoundGreen));
  set.woundBloodless = &MakeLook(assets, "ZombieWoundBloodless", Paint(kWoundBloodless));
  // The base looks have to be made before the sets, which copy their pointers. The base goes first
  // in each list, and the variants use the same cloth style as their base.
  set.classicSkins = &MakeSet(assets, "ZombieClassicSkins",
                              {set.classic, &MakeLook(assets, "ZombieClassicBlue", Paint(kClassicBlue, Cloth::Worn)),
                               &MakeLook(assets, "ZombieClassicPale", Paint(kClassicPale, Cloth::Worn))});
  set.clownSkins = &MakeSet(assets, "ZombieClownSkins",
                            {set.clown, &MakeLook(assets, "ZombieClownBlue", Paint(kClownBlue, Cloth::Striped))});
  return set;
}

}  // namespace content
