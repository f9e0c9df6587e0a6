/*
 * Turns the registered cameras and renderers into one flat frame of draw items when OnRender runs,
 * then hands it to the backend. Bone palettes are built first, since the camera passes look them
 * up by renderer index; then each enabled camera, in depth order, gets a pass: a range of items
 * sorted for drawing. Sprites, particles and lines write world-space quads into vertex and index
 * buffers shared by the passes, while meshes are referenced by pointer. Registration keeps
 * back-pointers and list indices in the renderers, which must stay in step with the lists here.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/null/NullBackend.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace platform::render {

namespace {
// Falls back to a shared default when the renderer has no material: Lit for the two mesh kinds,
// Transparent for sprites, particles and lines.
const Material* MaterialOf(const Renderer& r, const RenderSystem& rs) {
  if (r.SharedMaterial()) return r.SharedMaterial();
  const bool mesh = r.Kind() == RendererKind::Mesh || r.Kind() == RendererKind::SkinnedMesh;
  return &rs.DefaultMaterial(mesh ? ShaderKind::Lit : ShaderKind::Transparent);
}

// A round dot that fades out towards its rim.
Texture MakeSoftDot(int size) {
  std::vector<uint8_t> px(size_t(size) * size_t(size) * 4, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Pixel centres mapped to -1..1: with size 32, x = 0 gives about -0.97 and x = 15 about
      // -0.03, so the dot is symmetric.
      const float dx = (float(x) + 0.5f) / float(size) * 2 - 1, dy = (float(y) + 0.5f) / float(size) * 2 - 1;
      const float d = core::Clamp01(1 - std::sqrt(dx * dx + dy * dy));
      // The squared ramp gives a soft rim and a solid core: at radius 0.8, d is 0.2 and alpha 255
      // * 0.44 * 0.44, stored as 49; inside a radius of about 0.54 it is 255.
      px[(size_t(y) * size_t(size) + size_t(x)) * 4 + 3] =
          uint8_t(255.0f * core::Clamp01(d * 2.2f) * core::Clamp01(d * 2.2f));
    }
  return Texture(size, size, std::move(px));
}

// A strip, opaque along its middle and soft at both long edges (v runs across a line).
Texture MakeSoftStrip(int height) {
  std::vector<uint8_t> px(size_t(height) * 4, 255);
  for (int y = 0; y < height; ++y) {
    // Distance from the nearer long edge, 0 to 1. With height 16, row 0 has d = 0.0625 and alpha
    // 47, and row 3 onwards to the middle is fully opaque.
    const float d = 1 - std::fabs((float(y) + 0.5f) / float(height) * 2 - 1);
    px[size_t(y) * 4 + 3] = uint8_t(255.0f * core::Clamp01(d * 3.0f));
  }
  return Texture(1, height, std::move(px));
}

core::Rgba Scaled(core::Rgba c, float alpha) {
  c.a *= alpha;
  return c;
}
}  // namespace

RenderSystem::RenderSystem()
    : backend_(std::make_unique<NullBackend>()), particleTexture_(MakeSoftDot(32)), lineTexture_(MakeSoftStrip(16)) {
  particleTexture_.SetName("Particle");
  lineTexture_.SetName("Line");
  defaults_[size_t(ShaderKind::Lit)] = Material(ShaderKind::Lit);
  defaults_[size_t(ShaderKind::Unlit)] = Material(ShaderKind::Unlit);
  defaults_[size_t(ShaderKind::Transparent)] = Material(ShaderKind::Transparent);
  defaults_[size_t(ShaderKind::Additive)] = Material(ShaderKind::Additive);
  for (Material& m : defaults_) m.SetName("Default");
  // Room for an ordinary frame up front; the lists can still grow past these sizes.
  renderers_.reserve(256);
  cameras_.reserve(8);
  sortedCameras_.reserve(8);
  palettes_.reserve(256);
  frame_.bonePalette.reserve(2048);
  frame_.passes.reserve(8);
  frame_.items.reserve(512);
  frame_.vertices.reserve(16384);
  frame_.indices.reserve(32768);
}

RenderSystem::~RenderSystem() {
  // Renderers and cameras still registered may outlive the system, so their back-pointers are
  // cleared rather than left dangling.
  for (Renderer* r : renderers_) {
    r->system_ = nullptr;
    r->systemIndex_ = -1;
  }
  for (Camera* c : cameras_) c->system_ = nullptr;
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
  // A null argument selects the null backend, so backend_ is never null and OnRender can use it
  // unchecked.
  backend_ = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

void RenderSystem::SetScreenSize(int width, int height) {
  // At least one pixel each way, which keeps a zero window size out of the frame.
  screenWidth_ = std::max(width, 1);
  screenHeight_ = std::max(height, 1);
}

void RenderSystem::Register(Renderer& renderer) {
  if (renderer.system_ == this) return;
  // A renderer belongs to one system at a time; leaving the old one first keeps that list's
  // indices right.
  if (renderer.system_) renderer.system_->Unregister(renderer);
  renderer.system_ = this;
  renderer.systemIndex_ = int32_t(renderers_.size());
  renderers_.push_back(&renderer);
}

void RenderSystem::Unregister(Renderer& renderer) {
  if (renderer.system_ != this) return;
  const size_t i = size_t(renderer.systemIndex_);
  // The last renderer fills the gap, which makes removal constant time but changes list order:
  // removing index 1 of 4 moves index 3 there. If the removed one is itself last, it is assigned
  // to its own slot, so its index must be reset after these lines, not before.
  renderers_[i] = renderers_.back();
  renderers_[i]->systemIndex_ = int32_t(i);
  renderers_.pop_back();
  renderer.system_ = nullptr;
  renderer.systemIndex_ = -1;
}

void RenderSystem::Register(Camera& camera) {
  if (camera.system_ == this) return;
  camera.system_ = this;
  cameras_.push_back(&camera);
}

void RenderSystem::Unregister(Camera& camera) {
  if (camera.system_ != this) return;
  // Erasing, unlike the swap used for renderers, keeps registration order, which decides between
  // cameras of equal depth.
  cameras_.erase(std::find(cameras_.begin(), cameras_.end(), &camera));
  camera.system_ = nullptr;
}

void RenderSystem::OnRender(scene::Engine&) {
  if (backend_->WantsFrames()) {
    BuildFrame();
    backend_->Draw(frame_);
  } else {
    frame_.Clear();  // no stale items pointing at renderers that may be gone
  }
  // Cleared even when no frame was wanted; otherwise lines and quads would pile up from frame to
  // frame in a headless run.
  debug_.Clear();
  overlay_.Clear();
}

void RenderSystem::BuildFrame() {
  frame_.Clear();
  frame_.screenWidth = screenWidth_;
  frame_.screenHeight = screenHeight_;
  BuildBonePalettes();
  // Insertion sort: stable, in place, and there are only a few cameras.
  sortedCameras_.assign(cameras_.begin(), cameras_.end());
  // Lower depths come first; the strict comparison leaves equal depths in registration order.
  for (size_t i = 1; i < sortedCameras_.size(); ++i)
    for (size_t j = i; j > 0 && sortedCameras_[j]->Depth() < sortedCameras_[j - 1]->Depth(); --j)
      std::swap(sortedCameras_[j], sortedCameras_[j - 1]);
  for (const Camera* camera : sortedCameras_)
    if (camera->IsActiveAndEnabled()) BuildPass(*camera);
  // Copied, not referenced: OnRender empties both sources right after Draw, while the frame must
  // stay valid until the next one.
  frame_.debugLines.assign(debug_.Lines().begin(), debug_.Lines().end());
  frame_.overlay.assign(overlay_.Quads().begin(), overlay_.Quads().end());
  frame_.showDebugLines = showDebugLines_;
}

// Puts the bone palette of every drawable skinned renderer in the frame once; cameras then share it.
// Vertices are skinned where they are drawn: their weights and bone indices stay with the mesh.
void RenderSystem::BuildBonePalettes() {
  // Runs parallel to renderers_, so BuildPass can use the same index; the renderer list must not
  // change between the two.
  palettes_.assign(renderers_.size(), PaletteRun{});
  for (size_t i = 0; i < renderers_.size(); ++i) {
    if (renderers_[i]->Kind() != RendererKind::SkinnedMesh || !renderers_[i]->IsActiveAndEnabled()) continue;
    const auto& r = static_cast<const SkinnedMeshRenderer&>(*renderers_[i]);
    const Mesh* mesh = r.SharedMesh();
    if (!mesh || mesh->Positions().empty() || mesh->Indices().empty()) continue;
    PaletteRun& run = palettes_[i];
    run.drawn = true;
    run.first = uint32_t(frame_.bonePalette.size());
    // Vertices without weights all stay at the renderer's pose: such a mesh gets an empty run.
    if (mesh->BoneWeights().size() != mesh->VertexCount()) continue;
    const core::Mat4& own = r.GetTransform().LocalToWorld();
    const auto& bindPoses = mesh->BindPoses();
    const auto& bones = r.Bones();
    for (size_t b = 0; b < bindPoses.size(); ++b) {
      const scene::Transform* bone = b < bones.size() ? bones[b] : nullptr;
      // The bind pose takes a mesh-space point into the bone's rest space and the bone's matrix
      // takes it on to world space. A missing bone gets the renderer's own matrix without a bind
      // pose, so its vertices simply follow the object.
      frame_.bonePalette.push_back(bone ? bone->LocalToWorld() * bindPoses[b] : own);
    }
    run.count = uint32_t(bindPoses.size());
  }
}

void RenderSystem::BuildPass(const Camera& camera) {
  // The reference holds for the whole method because no other pass is added until it returns.
  CameraPass& pass = frame_.passes.emplace_back();
  const scene::Transform& ct = camera.GetTransform();
  pass.camera = &camera;
  pass.view = camera.ViewMatrix();
  pass.projection = camera.ProjectionMatrix();
  pass.position = ct.Position();
  pass.pixelRect = camera.PixelRect();
  pass.clearFlags = camera.GetClearFlags();
  pass.background = camera.BackgroundColor();
  pass.firstItem = uint32_t(frame_.items.size());
  const core::Vec3 forward = ct.Forward();

  for (size_t i = 0; i < renderers_.size(); ++i) {
    const Renderer& r = *renderers_[i];
    if (!r.IsActiveAndEnabled() || !camera.SeesLayer(r.Object().Layer())) continue;
    DrawItem item;
    item.renderer = &r;
    item.kind = r.Kind();
    item.material = MaterialOf(r, *this);
    item.texture = item.material->MainTexture;
    // Only a material without a texture gets the built-in dot or strip.
    if (!item.texture && r.Kind() == RendererKind::Particles) item.texture = &particleTexture_;
    if (!item.texture && r.Kind() == RendererKind::Line) item.texture = &lineTexture_;
    item.sortingOrder = r.SortingOrder();
    item.transparent = item.material->IsTransparent();
    // Signed distance of the object's origin along the view direction, not of its nearest point;
    // it is used for sorting.
    item.viewDepth = core::Dot(r.GetTransform().Position() - pass.position, forward);
    // Stays false for plain meshes, which push their own items below, one per non-empty submesh;
    // setting it there would add an extra item.
    bool ok = false;
    switch (r.Kind()) {
      case RendererKind::Mesh: {
        const auto& mr = static_cast<const MeshRenderer&>(r);
        const Mesh* mesh = mr.GetMesh();
        if (!mesh || mesh->Indices().empty()) break;
        item.mesh = mesh;
        item.model = r.GetTransform().LocalToWorld();
        for (const SubMesh& s : mesh->SubMeshes()) {
          if (s.indexCount == 0) continue;
          item.firstIndex = s.firstIndex;
          item.indexCount = s.indexCount;
          item.sequence = uint32_t(frame_.items.size());
          frame_.items.push_back(item);
        }
        break;
      }
      case RendererKind::SkinnedMesh: {
        // Covers disabled renderers and missing or empty meshes, so the mesh pointer is used below
        // without another check.
        if (!palettes_[i].drawn) break;
        const auto& sr = static_cast<const SkinnedMeshRenderer&>(r);
        // The root bone can be animated far from the object's origin, so its position gives the
        // better sorting depth.
        if (sr.RootBone()) item.viewDepth = core::Dot(sr.RootBone()->Position() - pass.position, forward);
        item.bones = &sr.Bones();
        item.mesh = sr.SharedMesh();
        item.model = r.GetTransform().LocalToWorld();
        // The whole index list is one item here; submeshes are not split as they are for plain
        // meshes.
        item.firstIndex = 0;
        item.indexCount = uint32_t(item.mesh->Indices().size());
        item.firstBone = palettes_[i].first;
        item.boneCount = palettes_[i].count;
        ok = true;
        break;
      }
      case RendererKind::Sprite:
        ok = AddSprite(static_cast<const SpriteRenderer&>(r), item);
        break;
      case RendererKind::Particles:
        ok = AddParticles(static_cast<const ParticleSystem&>(r), pass, item);
        break;
      case RendererKind::Line:
        ok = AddLine(static_cast<const LineRenderer&>(r), pass, item);
        break;
    }
    if (ok) {
      item.sequence = uint32_t(frame_.items.size());
      frame_.items.push_back(item);
    }
  }

  pass.itemCount = uint32_t(frame_.items.size()) - pass.firstItem;
  // Taken after the last push_back, which could have moved the storage, and offset so that earlier
  // passes keep their order.
  auto begin = frame_.items.begin() + pass.firstItem;
  // std::sort with a full order (ties fall back to the order items were made) needs no buffer.
  std::sort(begin, frame_.items.end(), [](const DrawItem& a, const DrawItem& b) {
    // Opaque items go before transparent ones. Among the transparent, sorting order outranks
    // depth, then far goes before near so that blending layers correctly: order 0 at depth 5 is
    // drawn before order 1 at depth 9.
    if (a.transparent != b.transparent) return !a.transparent;
    if (!a.transparent) {
      if (a.viewDepth != b.viewDepth) return a.viewDepth < b.viewDepth;  // near first saves shading hidden pixels
    } else {
      if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
      if (a.viewDepth != b.viewDepth) return a.viewDepth > b.viewDepth;
    }
    return a.sequence < b.sequence;
  });
}

void RenderSystem::AddQuadIndices(uint32_t base) {
  // Two triangles sharing the diagonal from corner 0 to corner 2: base 8 gives 8, 9, 10 and 8, 10,
  // 11.
  const uint32_t q[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  frame_.indices.insert(frame_.indices.end(), q, q + 6);
}

bool RenderSystem::AddSprite(const SpriteRenderer& r, DrawItem& item) {
  const Sprite* sprite = r.GetSprite();
  if (!sprite) return false;
  item.sprite = sprite;
  if (!item.texture) item.texture = sprite->SourceTexture;
  const core::Vec2 size = sprite->WorldSize();
  // The pivot is a fraction of the size, placed at the object's origin: width 2 and pivot 0.5 span
  // -1 to 1, while pivot 0 spans 0 to 2.
  const float x0 = -sprite->Pivot.x * size.x, x1 = x0 + size.x;
  const float y0 = -sprite->Pivot.y * size.y, y1 = y0 + size.y;
  float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
  if (const Texture* tex = sprite->SourceTexture) {
    const float w = float(tex->Width()), h = float(tex->Height());
    // The pixel rectangle counts y from the top of the image: y 16 and height 32 in a 64-pixel
    // texture give vTop 0.25 and vBottom 0.75.
    u0 = sprite->Rect.x / w;
    u1 = (sprite->Rect.x + sprite->Rect.width) / w;
    vTop = sprite->Rect.y / h;
    vBottom = (sprite->Rect.y + sprite->Rect.height) / h;
  }
  // Flipping swaps texture coordinates, not corners, so the quad keeps its place and winding.
  if (r.FlipX()) std::swap(u0, u1);
  if (r.FlipY()) std::swap(vTop, vBottom);
  const scene::Transform& t = r.GetTransform();
  const core::Vec3 normal = core::Normalized(t.TransformDirection(core::Vec3(0, 0, -1)));
  const core::Vec3 corners[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
  const core::Vec2 uvs[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
  const uint32_t base = uint32_t(frame_.vertices.size());
  for (int k = 0; k < 4; ++k) frame_.vertices.push_back({t.TransformPoint(corners[k]), normal, uvs[k], r.Color()});
  item.firstIndex = uint32_t(frame_.indices.size());
  AddQuadIndices(base);
  item.indexCount = 6;
  return true;
}

// Builds quads from the camera's right and up axes, so they face this camera; another pass needs
// its own set. Positions are brought to world space here if the system simulates locally.
bool RenderSystem::AddParticles(const ParticleSystem& r, const CameraPass& pass, DrawItem& item) {
  const int n = r.ParticleCount();
  if (n == 0) return false;
  const ParticleSettings& s = r.Settings();
  const scene::Transform& ct = pass.camera->GetTransform();
  const core::Quat camRotation = ct.Rotation();
  const core::Vec3 right = camRotation * core::Vec3(1, 0, 0);
  const core::Vec3 up = camRotation * core::Vec3(0, 1, 0);
  const core::Vec3 normal = camRotation * core::Vec3(0, 0, -1);
  const scene::Transform& t = r.GetTransform();
  item.firstIndex = uint32_t(frame_.indices.size());
  for (int i = 0; i < n; ++i) {
    const Particle& p = r.GetParticle(i);
    // Runs from 0 at birth towards 1. With size 2, EndSizeFactor 0 and half the life gone, half is
    // 0.5 * 2 * 0.5 = 0.5.
    const float life = p.age / p.lifetime;
    const float half = 0.5f * p.size * core::Lerp(1.0f, s.EndSizeFactor, life);
    const core::Rgba color = Scaled(p.color, core::Lerp(1.0f, s.EndAlphaFactor, life));
    const core::Vec3 c = s.WorldSpace ? p.position : t.TransformPoint(p.position);
    const core::Vec3 dx = right * half, dy = up * half;
    const uint32_t base = uint32_t(frame_.vertices.size());
    frame_.vertices.push_back({c - dx - dy, normal, {0, 1}, color});
    frame_.vertices.push_back({c - dx + dy, normal, {0, 0}, color});
    frame_.vertices.push_back({c + dx + dy, normal, {1, 0}, color});
    frame_.vertices.push_back({c + dx - dy, normal, {1, 1}, color});
    AddQuadIndices(base);
  }
  item.indexCount = uint32_t(frame_.indices.size()) - item.firstIndex;
  return true;
}

bool RenderSystem::AddLine(const LineRenderer& r, const CameraPass& pass, DrawItem& item) {
  const int n = r.PositionCount();
  // One point has no direction, and the division by n - 1 below needs at least two.
  if (n < 2) return false;
  const scene::Transform& t = r.GetTransform();
  const bool ortho = pass.camera->Orthographic();
  const core::Vec3 camForward = pass.camera->GetTransform().Forward();
  auto world = [&](int i) { return r.UseWorldSpace() ? r.GetPosition(i) : t.TransformPoint(r.GetPosition(i)); };
  const uint32_t base = uint32_t(frame_.vertices.size());
  // A starting value in case the first points coincide and give no side of their own.
  core::Vec3 side = pass.camera->GetTransform().Right();
  for (int i = 0; i < n; ++i) {
    const core::Vec3 p = world(i);
    // Inner points take the direction from the previous to the next neighbour, which smooths the
    // bend; the clamped indices make the ends use their single segment.
    const core::Vec3 tangent = world(std::min(i + 1, n - 1)) - world(std::max(i - 1, 0));
    // An orthographic camera looks along one direction everywhere; a perspective one needs the
    // direction from each point.
    const core::Vec3 toCamera = ortho ? -camForward : pass.position - p;
    const core::Vec3 s = core::Normalized(core::Cross(tangent, toCamera));
    if (core::Length(s) > 0) side = s;  // a collapsed stretch keeps the last good side
    // Progress by point index, not by length: five points sit at 0, 0.25, 0.5, 0.75 and 1 however
    // far apart they are.
    const float tl = float(i) / float(n - 1);
    const float half = 0.5f * r.WidthAt(tl);
    const core::Rgba color = r.ColorAt(tl);
    const core::Vec3 normal = core::Normalized(toCamera);
    // The v values 1 and 0 put the soft edges of the strip texture on the two sides of the line.
    frame_.vertices.push_back({p - side * half, normal, {tl, 1}, color});
    frame_.vertices.push_back({p + side * half, normal, {tl, 0}, color});
  }
  item.firstIndex = uint32_t(frame_.indices.size());
  for (int i = 0; i + 1 < n; ++i) {
    // Each point owns two vertices, and neighbouring quads share a pair: with base 0, i = 1 gives
    // 2, 3, 5 and 2, 5, 4.
    const uint32_t a = base + uint32_t(2 * i);
    const uint32_t q[6] = {a, a + 1, a + 3, a, a + 3, a + 2};
    frame_.indices.insert(frame_.indices.end(), q, q + 6);
  }
  item.indexCount = uint32_t(frame_.indices.size()) - item.firstIndex;
  return true;
}

}  // namespace platform::render
