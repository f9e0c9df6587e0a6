/*
 * GLSL text for three programs: world geometry, the flat overlay, and the pass that copies the
 * finished 3D picture to the screen with outlines. Each vertex shader's outputs match its fragment
 * shader's inputs by name and type; the outline pass reuses the overlay's vertex shader and so has
 * to keep v_uv and v_color. In the lit path the key light reaches past the terminator: a cosine of
 * 0 still gives 0.25 / 1.25 = 0.2, and light ends at -0.25.
 */
#include "platform/render/gl/Shaders.h"

namespace platform::render::gl {

// The mat3 drops the model matrix's translation, which must not shift a direction. The normal
// leaves here unnormalised, since the fragment shader normalises it after interpolation. Texture
// coordinates are scaled before the offset: 0.5 with scale 0.5 and offset 0.25 gives 0.5.
const char* const kSceneVertexShader = R"(layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;

uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform vec2 u_texOffset;
uniform vec2 u_texScale;

out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;

void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = mat3(u_model) * a_normal;
  v_uv = a_uv * u_texScale + u_texOffset;
  v_color = a_color;
  gl_Position = u_viewProjection * world;
}
)";

// Lit: a warm key light with a soft wrap, a sky/ground hemisphere ambient, a
// rim light on the silhouette and a faint highlight. Normals are turned to
// face the viewer, so any triangle winding shades correctly.
const char* const kSceneFragmentShader = R"(in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;

uniform sampler2D u_texture;
uniform vec4 u_color;
uniform int u_lit;
uniform int u_flat;
uniform int u_vertexColors;
uniform vec3 u_cameraPosition;
uniform vec3 u_keyDirection;
uniform vec3 u_keyColor;
uniform vec3 u_skyColor;
uniform vec3 u_groundColor;
uniform vec4 u_rimColor;
uniform float u_rimPower;

out vec4 fragColor;

void main() {
  vec4 albedo = u_color * texture(u_texture, v_uv);
  if (u_vertexColors != 0) albedo *= v_color;
  if (u_lit == 0) {
    fragColor = albedo;
    return;
  }
  vec3 toEye = normalize(u_cameraPosition - v_world);
  vec3 n = u_flat != 0 ? cross(dFdx(v_world), dFdy(v_world)) : v_normal;
  n = length(n) > 1e-8 ? normalize(n) : toEye;
  if (dot(n, toEye) < 0.0) n = -n;
  vec3 toLight = normalize(-u_keyDirection);
  float wrap = max((dot(n, toLight) + 0.25) / 1.25, 0.0);
  vec3 ambient = mix(u_groundColor, u_skyColor, n.y * 0.5 + 0.5);
  vec3 halfway = normalize(toLight + toEye);
  float highlight = pow(max(dot(n, halfway), 0.0), 32.0) * 0.18;
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), u_rimPower) * u_rimColor.a;
  vec3 lit = albedo.rgb * (ambient + u_keyColor * wrap) + u_keyColor * highlight + u_rimColor.rgb * rim;
  fragColor = vec4(lit, albedo.a);
}
)";

// Maps pixels to clip space, 0 to -1 and the full size to +1: x = 200 on a width of 800 becomes
// -0.5. u_screenSize must not be zero.
const char* const kOverlayVertexShader = R"(layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;

uniform vec2 u_screenSize;

out vec2 v_uv;
out vec4 v_color;

void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The vertex colour multiplies the texel, alpha included, so a white texel leaves the plain vertex
// colour.
const char* const kOverlayFragmentShader = R"(in vec2 v_uv;
in vec4 v_color;

uniform sampler2D u_texture;

out vec4 fragColor;

void main() {
  fragColor = v_color * texture(u_texture, v_uv);
}
)";

// ViewDepth solves ndc = x + y / depth for depth. Eight samples, 45 degrees apart, find the
// nearest neighbour, and the gap is divided by the pixel's own depth so that the threshold scales
// with distance. At depth 10, a neighbour at 9 gives 0.1, a faint edge of about 0.16; one at 8
// gives 0.2, a full edge. The 1e-4 floor prevents division by zero.
const char* const kOutlineFragmentShader = R"(in vec2 v_uv;
in vec4 v_color;

uniform sampler2D u_texture;
uniform sampler2D u_depth;
uniform vec2 u_texel;        // one pixel, in texture coordinates
uniform float u_outlineWidth;  // pixels
uniform vec2 u_depthToView;  // the projection's (2,2) and (3,2): view depth = y / (ndc depth - x)
uniform vec4 u_outlineColor;

out vec4 fragColor;

float ViewDepth(vec2 uv) {
  float ndc = texture(u_depth, uv).r * 2.0 - 1.0;
  return abs(u_depthToView.y / (ndc - u_depthToView.x));
}

void main() {
  vec4 color = texture(u_texture, v_uv);
  float here = ViewDepth(v_uv);
  float nearest = here;
  for (int i = 0; i < 8; ++i) {
    float a = float(i) * 0.785398;
    nearest = min(nearest, ViewDepth(v_uv + vec2(cos(a), sin(a)) * u_texel * u_outlineWidth));
  }
  // A pixel is outline where a neighbour is much nearer than it: outside the silhouette only.
  float edge = smoothstep(0.08, 0.16, (here - nearest) / max(here, 1e-4));
  fragColor = vec4(mix(color.rgb, u_outlineColor.rgb, edge * u_outlineColor.a), 1.0);
}
)";

}  // namespace platform::render::gl
