#pragma once
// The game's two backdrops, painted at start-up into textures and shown on one
// unlit quad of 48 x 36 units at z = 14, far behind the play field. The game
// camera at z = -10 sees about 12 x 21.4 units of it in portrait and about
// 38 x 21.4 in a 16 : 9 landscape window; the quad is scaled evenly to cover
// whatever the window shows (the picture is cropped, never stretched). Both
// are kept dark and soft so that zombies, blood, floaters and the HUD read in front.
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
inline constexpr float kBackdropWidth = 48, kBackdropHeight = 36, kBackdropDepth = 14;
inline constexpr int kBackdropPixelsWide = 1280, kBackdropPixelsHigh = 960;

// The shared transform of the camera a backdrop covers (a TransformVariable); each scene that shows one sets it.
inline constexpr const char* kBackdropView = "BackdropView";

// Makes both templates and the view variable once per registry; each picture is the texture "<name>Texture".
void InstallBackdrops(platform::scene::AssetRegistry& assets);

}  // namespace content
