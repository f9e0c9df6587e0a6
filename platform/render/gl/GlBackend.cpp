/*
 * Turns one FrameData into OpenGL calls on the current context. Draw picks the target and hands
 * over to DrawScreen, which streams the frame's own geometry and bone palette, runs the camera
 * passes, copies their picture out with outlines, and puts the overlay on top. Meshes and textures
 * reach the GPU through caches keyed by id, which upload on first use or on a new version and
 * stamp entries with the frame counter that ReleaseUnused reads. Much GL state is shared between
 * the steps: texture unit 0 stays active, the scissor test stays on during a frame, and the
 * dynamic vertex array stays bound while items are drawn.
 */
#include "platform/render/gl/GlBackend.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/FrameData.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/Shaders.h"

namespace platform::render {

namespace {
// GPU objects of a mesh or texture not drawn for this many frames are released.
constexpr uint64_t kReleaseAfterFrames = 300;
// The bone palette texture's rows hold this many bones (four RGBA texels each, the matrix's columns):
// 1,024 texels, within every GL and ES context's texture size.
constexpr int kPaletteBonesPerRow = 256;

// A vertex's bone influences as the vertex shader reads them (weights, then indices as floats).
struct SkinVertex {
  float weight[4];
  uint16_t index[4];
};

// Returns the shader's name, or 0 with the compiler's log in error. The preamble goes in as a
// first string before the source, so both stages start with the same text; the null length array
// means both strings end at their terminating zero.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  const char* sources[] = {gl::kShaderPreamble, source};
  glShaderSource(shader, 2, sources, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader does not compile: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Returns a program the caller owns, or 0 with error filled. The fragment shader is compiled only
// after the vertex shader succeeded, so error keeps the message of the stage that failed.
GLuint Link(const char* vs, const char* fs, std::string& error) {
  const GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
  const GLuint f = v ? Compile(GL_FRAGMENT_SHADER, fs, error) : 0;
  if (!f) {
    if (v) glDeleteShader(v);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, v);
  glAttachShader(program, f);
  glLinkProgram(program);
  // A shader deleted while attached lives on until its program goes, so from here only the program
  // needs tracking, whether linking succeeds or not.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("program does not link: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// The attribute layout of render::Vertex.
void VertexLayout() {
  // The pointers are recorded in the vertex array bound now and refer to the GL_ARRAY_BUFFER bound
  // now, so callers must bind both first.
  const auto stride = GLsizei(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
}

void SetColor(GLint location, const core::Rgba& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }
void SetRgb(GLint location, const core::Rgba& c) { glUniform3f(location, c.r, c.g, c.b); }
void SetVec3(GLint location, const core::Vec3& v) { glUniform3f(location, v.x, v.y, v.z); }

// Adding a half before truncating rounds to the nearest pixel: an x of 10.6 becomes 11, a width of
// 99.4 becomes 99. Sizes are held at 0 or more because glScissor rejects negative ones and would
// leave the previous rectangle in force.
void Scissor(const ScreenRect& r) {
  glScissor(GLint(r.x + 0.5f), GLint(r.y + 0.5f), GLsizei(std::max(0.0f, r.width + 0.5f)),
            GLsizei(std::max(0.0f, r.height + 0.5f)));
}
}  // namespace

// Failure does not throw: it is kept in ok_ and error_, and Draw then returns without touching GL.
GlBackend::GlBackend() {
  ok_ = Build();
  if (!ok_) core::Log::Warn("Render: the GL backend cannot start (" + error_ + ")");
}

// The context must still be current here. GL ignores the name 0 when deleting, so this also works
// after a Build that stopped early and for meshes that never got a skin buffer.
GlBackend::~GlBackend() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    glDeleteBuffers(1, &m.skin);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
  glDeleteTextures(1, &palette_);
  const GLuint vaos[] = {dynamicVao_, lineVao_, overlayVao_};
  const GLuint buffers[] = {dynamicVbo_, dynamicIbo_, lineVbo_, overlayVbo_, overlayIbo_};
  glDeleteVertexArrays(3, vaos);
  glDeleteBuffers(5, buffers);
  glDeleteTextures(1, &white_);
  ReleasePicture(offscreen_);
  ReleasePicture(scenePicture_);
  if (scene_.id) glDeleteProgram(scene_.id);
  if (overlay_.id) glDeleteProgram(overlay_.id);
  if (outline_.id) glDeleteProgram(outline_.id);
}

std::string GlBackend::Describe() const {
  // glGetString gives null on an error, and building a std::string from null is undefined, hence
  // the question marks.
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

bool GlBackend::Build() {
  if (std::string offered; !gl::ContextSupported(offered)) {
    error_ =
        std::string(gl::kEmbeddedApi ? "OpenGL ES 3.0" : "OpenGL 3.3") + " is needed, the context offers " + offered;
    return false;
  }
  scene_.id = Link(gl::kSceneVertexShader, gl::kSceneFragmentShader, error_);
  // Each program is linked only when the one before it succeeded, so error_ still holds the first
  // failure on return.
  overlay_.id = scene_.id ? Link(gl::kOverlayVertexShader, gl::kOverlayFragmentShader, error_) : 0;
  // The outline program shares the overlay's vertex shader, which is what lets ScreenQuad feed
  // either program with the same vertex layout.
  outline_.id = overlay_.id ? Link(gl::kOverlayVertexShader, gl::kOutlineFragmentShader, error_) : 0;
  if (!scene_.id || !overlay_.id || !outline_.id) return false;
  // A uniform the linked program does not use gives -1, and glUniform calls on -1 are silently
  // ignored, so the drawing code need not check locations.
  auto at = [](GLuint p, const char* name) { return glGetUniformLocation(p, name); };
  Program& s = scene_;
  s.model = at(s.id, "u_model");
  s.viewProjection = at(s.id, "u_viewProjection");
  s.texOffset = at(s.id, "u_texOffset");
  s.texScale = at(s.id, "u_texScale");
  s.color = at(s.id, "u_color");
  s.lit = at(s.id, "u_lit");
  s.flat = at(s.id, "u_flat");
  s.vertexColors = at(s.id, "u_vertexColors");
  s.cameraPosition = at(s.id, "u_cameraPosition");
  s.keyDirection = at(s.id, "u_keyDirection");
  s.keyColor = at(s.id, "u_keyColor");
  s.skyColor = at(s.id, "u_skyColor");
  s.groundColor = at(s.id, "u_groundColor");
  s.rimColor = at(s.id, "u_rimColor");
  s.rimPower = at(s.id, "u_rimPower");
  s.texture = at(s.id, "u_texture");
  s.skinned = at(s.id, "u_skinned");
  s.boneBase = at(s.id, "u_boneBase");
  s.boneCount = at(s.id, "u_boneCount");
  s.palette = at(s.id, "u_palette");
  overlay_.screenSize = at(overlay_.id, "u_screenSize");
  overlay_.texture = at(overlay_.id, "u_texture");
  Program& o = outline_;
  o.screenSize = at(o.id, "u_screenSize");
  o.texture = at(o.id, "u_texture");
  o.depth = at(o.id, "u_depth");
  o.texel = at(o.id, "u_texel");
  o.outlineWidth = at(o.id, "u_outlineWidth");
  o.depthToView = at(o.id, "u_depthToView");
  o.outlineColor = at(o.id, "u_outlineColor");

  glGenVertexArrays(1, &dynamicVao_);
  glGenBuffers(1, &dynamicVbo_);
  glGenBuffers(1, &dynamicIbo_);
  glBindVertexArray(dynamicVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  // The index buffer binding is stored in the vertex array, so it is made while dynamicVao_ is
  // bound. Later frames refill the same two buffers and need no new layout.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo_);
  VertexLayout();

  glGenVertexArrays(1, &lineVao_);
  glGenBuffers(1, &lineVbo_);
  glBindVertexArray(lineVao_);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
  // Lines are drawn without indices, so this vertex array gets no element buffer.
  VertexLayout();

  glGenVertexArrays(1, &overlayVao_);
  glGenBuffers(1, &overlayVbo_);
  glGenBuffers(1, &overlayIbo_);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo_);
  // An overlay vertex is eight floats, 32 bytes: position at byte 0, texture coordinate at 8,
  // colour at 16. ScreenQuad and DrawOverlay must both write this order.
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);

  // One white texel, bound wherever a material or quad has no texture, so drawing code needs no
  // separate untextured path.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minifying filter expects mipmaps, and a texture without them would count as
  // incomplete, so the filter is set even for a single texel.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenTextures(1, &palette_);
  glBindTexture(GL_TEXTURE_2D, palette_);
  // Matrix entries must arrive unblended, and 32-bit float textures are not filterable on every ES
  // context, so both filters are nearest.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 4 * kPaletteBonesPerRow, 1, 0, GL_RGBA, GL_FLOAT, nullptr);
  // This must match the height allocated above, because UploadPalette compares against it to
  // decide whether the texture has room.
  paletteRows_ = 1;
  // Geometry without bone weights reads weights of 0 (it is never skinned, and would stay at its own pose).
  glVertexAttrib4f(4, 0, 0, 0, 0);
  // These constant attribute values belong to the context and not to a vertex array, so setting
  // them once serves each vertex array that leaves 4 and 5 disabled.
  glVertexAttrib4f(5, 0, 0, 0, 0);
  // Room for 512 quads of four vertices with eight floats each, 16,384 floats; a larger overlay
  // just makes the vector grow.
  scratch_.reserve(8 * 4 * 512);
  overlayIndices_.reserve(6 * 512);
  return glGetError() == GL_NO_ERROR;
}

// The lookup makes an empty entry on a mesh's first drawing. The returned reference survives later
// insertions into the map, but not the erasing in ReleaseUnused, which runs after all drawing of
// the frame.
const GlBackend::GpuMesh& GlBackend::MeshBuffers(const Mesh& mesh) {
  GpuMesh& m = meshes_[mesh.Id()];
  m.lastUsed = frame_;
  // A new entry has version 0, so the version alone could match a mesh that was never uploaded;
  // the vertex array's name tells the two apart.
  if (m.vao && m.version == mesh.Version()) return m;
  if (!m.vao) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
  }
  // Interleave once per upload; meshes change rarely.
  std::vector<Vertex> vertices(mesh.VertexCount());
  // Normals, texture coordinates and colours may be absent or shorter than the positions; vertices
  // past their end keep the values a new Vertex starts with.
  for (size_t i = 0; i < vertices.size(); ++i) {
    vertices[i].position = mesh.Positions()[i];
    if (i < mesh.Normals().size()) vertices[i].normal = mesh.Normals()[i];
    if (i < mesh.Uvs().size()) vertices[i].uv = mesh.Uvs()[i];
    if (i < mesh.Colors().size()) vertices[i].color = mesh.Colors()[i];
  }
  // The vertex array is bound before the index buffer, since that binding is recorded in whichever
  // vertex array is current; the other order would change the dynamic one's indices.
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.Indices().size() * sizeof(uint32_t)), mesh.Indices().data(),
               GL_STATIC_DRAW);
  VertexLayout();
  // Skinned meshes keep their bone influences beside the vertices; a bone switch (a cut) changes only the
  // frame's palette, never these.
  const auto& weights = mesh.BoneWeights();
  // Weights count only when there is exactly one set per vertex; otherwise the mesh is uploaded as
  // one without bones.
  if (weights.size() == vertices.size()) {
    if (!m.skin) glGenBuffers(1, &m.skin);
    std::vector<SkinVertex> skin(weights.size());
    for (size_t i = 0; i < skin.size(); ++i)
      for (size_t k = 0; k < 4; ++k) {
        skin[i].weight[k] = weights[i].weight[k];
        skin[i].index[k] = weights[i].index[k];
      }
    glBindBuffer(GL_ARRAY_BUFFER, m.skin);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(skin.size() * sizeof(SkinVertex)), skin.data(), GL_STATIC_DRAW);
    const auto stride = GLsizei(sizeof(SkinVertex));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SkinVertex, weight)));
    glEnableVertexAttribArray(5);
    // Not normalised, so a bone index of 7 reaches the shader as 7.0; with normalising it would
    // arrive as 7 / 65535.
    glVertexAttribPointer(5, 4, GL_UNSIGNED_SHORT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SkinVertex, index)));
  } else {
    // The vertex array remembers what an earlier version of the mesh enabled. Turning these off
    // makes the shader read the constant zeros set in Build and not stale weights.
    glDisableVertexAttribArray(4);
    glDisableVertexAttribArray(5);
  }
  m.version = mesh.Version();
  ++meshUploads_;
  return m;
}

// Uploading binds the texture to the active unit, so unit 0 must be active, or the bone palette on
// unit 1 would be displaced. After a cache hit nothing is bound, which is why callers bind the
// returned name themselves.
uint32_t GlBackend::TextureId(const Texture* texture) {
  if (!texture) return white_;
  GpuTexture& t = textures_[texture->Id()];
  t.lastUsed = frame_;
  if (t.id && t.version == texture->Version()) return t.id;
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->Pixels().data());
  const bool nearest = texture->Filter() == TextureFilter::Nearest;
  // Mipmaps are derived from the level just uploaded, so they are made again with each new
  // version. Nearest textures read only the base level and skip this.
  if (!nearest) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  // Filter and wrap are applied only during an upload, so a change of either reaches GL together
  // with a new version.
  const GLint wrap = texture->Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  t.version = texture->Version();
  return t.id;
}

// Writes the full rows in one call and the remainder in a second. With 600 bones, rows is 855 /
// 256 = 3, fullRows 2 and rest 88: the second call fills 352 texels of row 2, starting at float 2
// * 256 * 16 = 8,192.
void GlBackend::UploadPalette(const FrameData& frame) {
  const auto bones = int(frame.bonePalette.size());
  // With no bones there is no first matrix to take an address from; the texture keeps its old
  // contents.
  if (bones == 0) return;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, palette_);
  const int rows = (bones + kPaletteBonesPerRow - 1) / kPaletteBonesPerRow;
  if (rows > paletteRows_) {
    // At least doubling keeps reallocations rare while the bone count climbs: from 1 row a need
    // for 3 gives 3, then a need for 4 gives 6. The old contents are lost, which is fine because
    // the whole palette is written below.
    paletteRows_ = std::max(rows, 2 * paletteRows_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 4 * kPaletteBonesPerRow, paletteRows_, 0, GL_RGBA, GL_FLOAT, nullptr);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const float* data = &frame.bonePalette[0][0][0];
  const int fullRows = bones / kPaletteBonesPerRow, rest = bones % kPaletteBonesPerRow;
  if (fullRows > 0) glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4 * kPaletteBonesPerRow, fullRows, GL_RGBA, GL_FLOAT, data);
  if (rest > 0)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, fullRows, 4 * rest, 1, GL_RGBA, GL_FLOAT,
                    data + size_t(fullRows) * kPaletteBonesPerRow * 16);
  // The rest of the class binds its textures expecting unit 0 to be active.
  glActiveTexture(GL_TEXTURE0);
}

// Sweeps on each 60th frame, and an entry unused for exactly 300 frames stays. One last drawn in
// frame 10 has an age of 290 at frame 300 and is kept; at frame 360 its age is 350 and it goes. An
// asset drawn again later is simply uploaded anew.
void GlBackend::ReleaseUnused() {
  if (frame_ % 60 != 0) return;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.lastUsed > kReleaseAfterFrames) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      glDeleteBuffers(1, &it->second.skin);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kReleaseAfterFrames) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlBackend::Draw(const FrameData& frame) {
  if (!ok_) return;
  // Until a surface size is set, both values are 0 and the frame goes straight to the default
  // framebuffer.
  const bool otherSize = surfaceWidth_ > 0 && surfaceHeight_ > 0 &&
                         (frame.screenWidth != surfaceWidth_ || frame.screenHeight != surfaceHeight_);
  const bool scaled = otherSize && BindPicture(offscreen_, frame.screenWidth, frame.screenHeight, GL_LINEAR,
                                               "the frame is drawn unscaled");
  // When no offscreen picture could be made, the frame falls back to framebuffer 0 at its own
  // size.
  DrawScreen(frame, scaled ? offscreen_.framebuffer : 0);
  if (scaled) ShowOffscreen();
}

// On success the picture's framebuffer is left bound. On failure framebuffer 0 is bound and the
// picture is empty, so the caller must bind its own target, and the next call tries again.
bool GlBackend::BindPicture(Picture& p, int width, int height, int filter, const char* without) {
  if (p.framebuffer && p.width == width && p.height == height) {
    glBindFramebuffer(GL_FRAMEBUFFER, p.framebuffer);
    return true;
  }
  ReleasePicture(p);
  auto texture = [&](uint32_t& id, GLint format, GLenum layout, GLenum type, GLint sampling) {
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, layout, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampling);
    // Clamping makes a read past the border take the edge texel and not one from the opposite
    // side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  };
  texture(p.color, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, filter);
  texture(p.depth, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, GL_NEAREST);  // compared, never blended
  glGenFramebuffers(1, &p.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, p.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p.color, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, p.depth, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    core::Log::Warn("Render: no framebuffer of " + std::to_string(width) + " x " + std::to_string(height) + "; " +
                    without);
    ReleasePicture(p);
    return false;
  }
  // The size is recorded only once the framebuffer is complete, as it is what the early return
  // above trusts.
  p.width = width;
  p.height = height;
  return true;
}

// Leaves framebuffer 0 bound. Resetting the names to 0 lets this be called on an empty picture, as
// BindPicture does on first use.
void GlBackend::ReleasePicture(Picture& p) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (p.framebuffer) glDeleteFramebuffers(1, &p.framebuffer);
  if (p.color) glDeleteTextures(1, &p.color);
  if (p.depth) glDeleteTextures(1, &p.depth);
  p = {};
}

void GlBackend::DrawOutlined(const FrameData& frame, uint32_t target) {
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  const float w = float(frame.screenWidth), h = float(frame.screenHeight);
  glViewport(0, 0, frame.screenWidth, frame.screenHeight);
  // Scissor, depth test and blending are off so the quad replaces each pixel of the target,
  // including whatever it held before.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(outline_.id);
  glUniform2f(outline_.screenSize, w, h);
  glUniform2f(outline_.texel, 1 / w, 1 / h);
  // Two pixels on a phone-sized screen, as thin on a larger one.
  glUniform1f(outline_.outlineWidth, std::max(1.0f, h / 480));
  // Only a perspective projection (its (2,3) entry is 1) gives depth the outline can compare.
  const core::Mat4& p = lastProjection_;
  // p[2][3] is the factor that carries view depth into w. When it is 0, w does not vary with
  // depth, as in an orthographic projection.
  const bool perspective = p[2][3] != 0;
  // With w equal to view depth z, the projected depth d is p[2][2] + p[3][2] / z, so z is p[3][2]
  // / (d - p[2][2]); these are the two entries needed to undo the projection. Without perspective
  // the outline colour's alpha is set to 0.
  glUniform2f(outline_.depthToView, p[2][2], perspective ? p[3][2] : 1.0f);
  glUniform4f(outline_.outlineColor, 0.03f, 0.02f, 0.04f, perspective ? 0.9f : 0.0f);
  glUniform1i(outline_.texture, 0);
  glUniform1i(outline_.depth, 1);
  // This takes the palette's place on unit 1; DrawScreen binds the palette there again before the
  // next frame's passes.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, scenePicture_.depth);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scenePicture_.color);
  ScreenQuad(0, 0, w, h);
  // DrawOverlay clips its quads with scissor rectangles, which have no effect while the test is
  // off.
  glEnable(GL_SCISSOR_TEST);
}

void GlBackend::ScreenQuad(float x0, float y0, float x1, float y1) {
  // Position, texture coordinate (GL rows start at the bottom, as the screen does) and white.
  const float quad[4][8] = {
      {x0, y0, 0, 0, 1, 1, 1, 1}, {x0, y1, 0, 1, 1, 1, 1, 1}, {x1, y1, 1, 1, 1, 1, 1, 1}, {x1, y0, 1, 0, 1, 1, 1, 1}};
  // The corners run round the quad, and the two triangles share the diagonal from the first corner
  // to the third.
  const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
  // The overlay's buffers are borrowed here and their contents replaced. DrawOverlay uploads its
  // own data before drawing, so the two do not disturb each other.
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

void GlBackend::ShowOffscreen() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, surfaceWidth_, surfaceHeight_);
  glClearColor(0, 0, 0, 1);
  // Clears the whole surface, bars included, which relies on DrawScreen having turned the scissor
  // test off at its end.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const float sw = float(surfaceWidth_), sh = float(surfaceHeight_);
  // The smaller ratio makes the picture fit both ways. An 800 x 600 frame on a 1920 x 1080 surface
  // has ratios 2.4 and 1.8, so it is shown at 1440 x 1080 with x0 = 240 and y0 = 0.
  const float scale = std::min(sw / float(offscreen_.width), sh / float(offscreen_.height));
  const float w = float(offscreen_.width) * scale, h = float(offscreen_.height) * scale;
  const float x0 = (sw - w) / 2, y0 = (sh - h) / 2;
  glUseProgram(overlay_.id);
  glUniform2f(overlay_.screenSize, sw, sh);
  glUniform1i(overlay_.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, offscreen_.color);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  ScreenQuad(x0, y0, x0 + w, y0 + h);
}

void GlBackend::DrawScreen(const FrameData& frame, uint32_t target) {
  // Counted before anything is drawn, so each mesh and texture used in this frame is stamped with
  // its number.
  ++frame_;
  const bool outlined =
      BindPicture(scenePicture_, frame.screenWidth, frame.screenHeight, GL_NEAREST, "drawn without outlines");
  // Without a scene picture the passes draw directly into the target, and DrawOutlined is skipped
  // below.
  if (!outlined) glBindFramebuffer(GL_FRAMEBUFFER, target);
  glDisable(GL_CULL_FACE);
  glEnable(GL_SCISSOR_TEST);
  // Nothing drawn where no camera looks: clear the whole screen first.
  glViewport(0, 0, frame.screenWidth, frame.screenHeight);
  // glClear is limited by the scissor rectangle and the depth mask but not by the viewport, so
  // both are opened up before clearing.
  Scissor({0, 0, float(frame.screenWidth), float(frame.screenHeight)});
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // This vertex array stays bound into the passes, because items without a mesh draw from it
  // without binding anything.
  glBindVertexArray(dynamicVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(frame.vertices.size() * sizeof(Vertex)), frame.vertices.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(frame.indices.size() * sizeof(uint32_t)), frame.indices.data(),
               GL_STREAM_DRAW);

  UploadPalette(frame);

  glUseProgram(scene_.id);
  glUniform1i(scene_.texture, 0);
  glUniform1i(scene_.palette, 1);
  glActiveTexture(GL_TEXTURE1);
  // Needed even after UploadPalette: that returns early on a frame without bones, and the previous
  // frame's outline left a depth texture on this unit.
  glBindTexture(GL_TEXTURE_2D, palette_);
  glActiveTexture(GL_TEXTURE0);
  const Lighting& l = frame.lighting;
  // Lighting is the same for all passes, and uniforms stay with their program, so it is set once
  // per frame.
  SetVec3(scene_.keyDirection, core::Normalized(l.keyDirection));
  SetRgb(scene_.keyColor, l.keyColor);
  SetRgb(scene_.skyColor, l.skyColor);
  SetRgb(scene_.groundColor, l.groundColor);
  glUniform1f(scene_.rimPower, l.rimPower);
  for (const CameraPass& pass : frame.passes) DrawPass(frame, pass);
  if (outlined) DrawOutlined(frame, target);
  // The target is bound by now in either case, by DrawOutlined or by the fallback above, so the
  // overlay never lands in the scene picture.
  DrawOverlay(frame);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  ReleaseUnused();
}

// Expects the pass's opaque items to come before its transparent ones: blending is switched on at
// the first transparent item and depth writes stay off until the pass ends.
void GlBackend::DrawPass(const FrameData& frame, const CameraPass& pass) {
  const ScreenRect& r = pass.pixelRect;
  glViewport(GLint(r.x + 0.5f), GLint(r.y + 0.5f), GLsizei(r.width + 0.5f), GLsizei(r.height + 0.5f));
  Scissor(r);
  // Clearing touches only the pass's own rectangle because of the scissor set above. With other
  // flags nothing is cleared, and the pass draws over the colour and depth already there.
  if (pass.clearFlags == ClearFlags::SolidColor) {
    glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (pass.clearFlags == ClearFlags::DepthOnly) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glUseProgram(scene_.id);
  lastProjection_ = pass.projection;
  const core::Mat4 viewProjection = pass.projection * pass.view;
  glUniformMatrix4fv(scene_.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
  SetVec3(scene_.cameraPosition, pass.position);
  glEnable(GL_DEPTH_TEST);
  // Less-or-equal lets a later surface at exactly the same depth replace an earlier one.
  glDepthFunc(GL_LEQUAL);

  bool transparentState = false;
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (uint32_t i = 0; i < pass.itemCount; ++i) {
    const DrawItem& item = frame.items[pass.firstItem + i];
    if (item.transparent && !transparentState) {
      transparentState = true;
      glEnable(GL_BLEND);
      glDepthMask(GL_FALSE);
    }
    // Additive items only brighten what is behind them. For the others alpha is blended with its
    // own factors, so an opaque destination stays opaque: source alpha 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    if (item.transparent) {
      if (item.material->Shader == ShaderKind::Additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    DrawItemGl(item);
  }

  if (frame.showDebugLines && !frame.debugLines.empty()) {
    scratch_.clear();
    for (const DebugLine& line : frame.debugLines) {
      for (const core::Vec3& p : {line.start, line.end}) {
        // Twelve floats in the order VertexLayout reads: position, a fixed normal, a zero texture
        // coordinate and the colour. A change to Vertex must be matched here.
        const float v[12] = {p.x, p.y, p.z, 0, 0, -1, 0, 0, line.color.r, line.color.g, line.color.b, line.color.a};
        scratch_.insert(scratch_.end(), v, v + 12);
      }
    }
    // Without the depth test the lines show through the geometry in front of them.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const core::Mat4 identity(1.0f);
    glUniformMatrix4fv(scene_.model, 1, GL_FALSE, &identity[0][0]);
    // The program still holds the last item's uniforms, so the ones the lines depend on are set
    // again here.
    glUniform1i(scene_.lit, 0);
    glUniform1i(scene_.skinned, 0);
    glUniform1i(scene_.vertexColors, 1);
    SetColor(scene_.color, {});
    glUniform2f(scene_.texOffset, 0, 0);
    glUniform2f(scene_.texScale, 1, 1);
    glBindTexture(GL_TEXTURE_2D, white_);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * sizeof(float)), scratch_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, GLsizei(frame.debugLines.size() * 2));
    glBindVertexArray(dynamicVao_);
  }
  // Depth writes must be back on before the next clear, since a clear with the mask off leaves the
  // depth buffer as it was.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
}

void GlBackend::DrawItemGl(const DrawItem& item) {
  const Material& m = *item.material;
  glUniform1i(scene_.lit, m.Shader == ShaderKind::Lit ? 1 : 0);
  glUniform1i(scene_.flat, m.FlatShading ? 1 : 0);
  glUniform1i(scene_.vertexColors, m.UseVertexColors ? 1 : 0);
  SetColor(scene_.color, m.Color);
  SetColor(scene_.rimColor, m.RimColor);
  glUniform2f(scene_.texOffset, m.MainTextureOffset.x, m.MainTextureOffset.y);
  glUniform2f(scene_.texScale, m.MainTextureScale.x, m.MainTextureScale.y);
  glBindTexture(GL_TEXTURE_2D, TextureId(item.texture));
  // With an index buffer bound, glDrawElements takes a byte offset in place of a pointer: a
  // firstIndex of 30 becomes 120.
  const void* first = reinterpret_cast<const void*>(uintptr_t(item.firstIndex) * sizeof(uint32_t));
  const bool skinned = item.kind == RendererKind::SkinnedMesh;
  glUniform1i(scene_.skinned, skinned ? 1 : 0);
  if (skinned) {
    // All skinned items share the frame's one palette texture; firstBone is where this item's run
    // of matrices begins in it.
    glUniform1i(scene_.boneBase, GLint(item.firstBone));
    glUniform1i(scene_.boneCount, GLint(item.boneCount));
  }
  if (item.mesh) {
    glUniformMatrix4fv(scene_.model, 1, GL_FALSE, &item.model[0][0]);
    glBindVertexArray(MeshBuffers(*item.mesh).vao);
    glDrawElements(GL_TRIANGLES, GLsizei(item.indexCount), GL_UNSIGNED_INT, first);
    // The branch below binds no vertex array of its own, so the dynamic one must be put back after
    // each mesh.
    glBindVertexArray(dynamicVao_);
  } else {
    // Streamed vertices are used as they stand, with no model transform, so they must already be
    // in world space.
    const core::Mat4 identity(1.0f);
    glUniformMatrix4fv(scene_.model, 1, GL_FALSE, &identity[0][0]);
    glDrawElements(GL_TRIANGLES, GLsizei(item.indexCount), GL_UNSIGNED_INT, first);
  }
}

void GlBackend::DrawOverlay(const FrameData& frame) {
  if (frame.overlay.empty()) return;
  glViewport(0, 0, frame.screenWidth, frame.screenHeight);
  glUseProgram(overlay_.id);
  glUniform2f(overlay_.screenSize, float(frame.screenWidth), float(frame.screenHeight));
  glUniform1i(overlay_.texture, 0);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // scratch_ also served the debug lines; clearing drops their values but keeps the memory for
  // reuse.
  scratch_.clear();
  overlayIndices_.clear();
  for (const OverlayQuad& q : frame.overlay) {
    // Eight floats make a vertex, so this is the index of the quad's first corner: the second quad
    // gets base 4 and indices 4, 5, 6, 4, 6, 7.
    const uint32_t base = uint32_t(scratch_.size() / 8);
    for (const OverlayVertex& v : q.v) {
      const float f[8] = {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a};
      scratch_.insert(scratch_.end(), f, f + 8);
    }
    const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    overlayIndices_.insert(overlayIndices_.end(), idx, idx + 6);
  }
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * sizeof(float)), scratch_.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(overlayIndices_.size() * sizeof(uint32_t)), overlayIndices_.data(),
               GL_STREAM_DRAW);
  const ScreenRect screen{0, 0, float(frame.screenWidth), float(frame.screenHeight)};
  // Runs of quads with the same texture and clip go in one call.
  size_t start = 0;
  // Runs one step past the last quad so that the final run is drawn too. With textures A, A, B, i
  // = 2 draws 12 indices from offset 0 and i = 3 draws 6 from byte 48. Only neighbours are joined,
  // which keeps the submission order.
  for (size_t i = 1; i <= frame.overlay.size(); ++i) {
    const OverlayQuad& a = frame.overlay[start];
    if (i < frame.overlay.size()) {
      const OverlayQuad& b = frame.overlay[i];
      // The clip rectangles are compared only when both quads are clipped, as an unclipped quad's
      // rectangle is not used.
      if (b.texture == a.texture && b.clipped == a.clipped && (!a.clipped || b.clip == a.clip)) continue;
    }
    Scissor(a.clipped ? a.clip : screen);
    glBindTexture(GL_TEXTURE_2D, TextureId(a.texture));
    glDrawElements(GL_TRIANGLES, GLsizei((i - start) * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(start * 6 * sizeof(uint32_t)));
    start = i;
  }
  glDisable(GL_BLEND);
}

void GlBackend::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) {
  rgba.resize(size_t(width) * size_t(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL_BACK names a buffer of the default framebuffer, which Draw leaves bound. Call this before
  // the buffers are swapped, since the back buffer's contents are undefined afterwards.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL rows start at the bottom; images start at the top.
  const size_t row = size_t(width) * 4;
  std::vector<uint8_t> line(row);
  // Swaps rows from the outside in through one spare row. With an odd height the middle row stays
  // put: for 5 rows, 0 and 4 change places, then 1 and 3.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rgba.data() + size_t(y) * row;
    uint8_t* b = rgba.data() + size_t(height - 1 - y) * row;
    std::copy_n(a, row, line.data());
    std::copy_n(b, row, a);
    std::copy_n(line.data(), row, b);
  }
}

}  // namespace platform::render
