/*
 * Signs a renderer in with the engine's render system while it is enabled, and makes material
 * copies when one is asked for.
 */
#include "platform/render/Renderer.h"

#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"

namespace platform::render {

Renderer::~Renderer() {
  if (system_) system_->Unregister(*this);
}

Material* Renderer::GetMaterial() {
  // A shared material that is already one of this renderer's copies is returned as it is, so
  // repeated calls, or setting an earlier copy again, make no new one.
  for (const auto& copy : ownCopies_)
    if (copy.get() == sharedMaterial_) return sharedMaterial_;
  auto copy = sharedMaterial_ ? std::make_unique<Material>(*sharedMaterial_) : std::make_unique<Material>();
  copy->SetName((sharedMaterial_ ? sharedMaterial_->Name() : std::string("Default")) + " (Instance)");
  sharedMaterial_ = copy.get();
  ownCopies_.push_back(std::move(copy));
  return sharedMaterial_;
}

void Renderer::OnEnable() {
  if (RenderSystem* rs = GetEngine().Get<RenderSystem>()) rs->Register(*this);
}

void Renderer::OnDisable() {
  if (system_) system_->Unregister(*this);
}

}  // namespace platform::render
