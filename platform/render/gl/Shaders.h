#pragma once
// GLSL sources of the GL backend's programs, without their version line: the
// backend puts the preamble of its API (desktop or ES) in front.
namespace platform::render::gl {

// World geometry: meshes (with a model matrix) and CPU-made geometry (identity).
extern const char* const kSceneVertexShader;
extern const char* const kSceneFragmentShader;
// Screen-space quads of the overlay, positions in pixels.
extern const char* const kOverlayVertexShader;
extern const char* const kOverlayFragmentShader;
// The 3D picture copied to the screen on a screen quad (the overlay's vertex
// shader), with a thin dark outline drawn just outside everything that stands
// well in front of what is behind it (found in the depth picture).
extern const char* const kOutlineFragmentShader;

}  // namespace platform::render::gl
