#pragma once
// The game's two backdrops, painted at start-up into textures and shown on one
// unlit quad of 24 x 36 units at z = 14, far behind the play field (the game
// camera at z = -10 sees about 15.6 x 27.7 units of it in portrait). Both are
// kept dark and soft so that zombies, blood, floaters and the HUD read in front.
//   "GraveyardBackground": a night sky with stars, a pale moon with a halo, and
//     rolling hills with tombstones, crosses and a bare tree in silhouette.
//   "CircusBackground": inside a tent, red and cream stripes meeting overhead,
//     a line of bunting, and the sawdust ring below.
namespace platform::scene {
class AssetRegistry;
}

namespace content {

inline constexpr const char* kGraveyardBackground = "GraveyardBackground";
inline constexpr const char* kCircusBackground = "CircusBackground";

// Size of the backdrop quad in world units and of its texture in pixels (square pixels).
inline constexpr float kBackdropWidth = 24, kBackdropHeight = 36, kBackdropDepth = 14;
inline constexpr int kBackdropPixelsWide = 640, kBackdropPixelsHigh = 960;

// Makes both templates once per registry; each picture is the texture "<name>Texture".
void InstallBackdrops(platform::scene::AssetRegistry& assets);

}  // namespace content
