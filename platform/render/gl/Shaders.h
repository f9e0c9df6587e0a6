#pragma once
// GLSL sources of the GL backend's programs, without their version line: the
// backend puts the preamble of its API (desktop or ES) in front.
namespace platform::render::gl {

// World geometry: meshes (with a model matrix, or skinned by a bone palette) and CPU-made geometry (identity).
extern const char* const kSceneVertexShader;
extern const char* const kSceneFragmentShader;
// Screen-space quads of the overlay, positions in pixels.
extern const char* const kOverlayVertexShader;
extern const char* const kOverlayFragmentShader;

}  // namespace platform::render::gl
