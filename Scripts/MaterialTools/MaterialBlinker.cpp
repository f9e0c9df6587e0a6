/*
 * A request flag set by Blink is picked up by OnUpdate, which stores the current material, puts
 * the blink material on the renderers and notes an end time; a later update past that time
 * restores them. Stop takes the same restoring path early.
 */
#include "Scripts/MaterialTools/MaterialBlinker.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Links.h"
#include "platform/scene/SceneObject.h"

namespace Quendrix::MaterialTools {

double MaterialBlinker::Now() const { return GetEngine().Time().RealTime(); }

void MaterialBlinker::Stop() {
  // Also drops a request not yet picked up, which would otherwise start a blink on the next
  // update.
  _blink = false;
  if (_originalMaterial) ResetMaterial(true);
  _state = STATE::IDLE;
}

void MaterialBlinker::EnableRenderer() {
  for (Renderer* renderer : _renderers)
    if (renderer) renderer->SetEnabled(true);
}

void MaterialBlinker::GetRenderers() {
  _renderers.clear();
  Object().GetComponentsInChildren(_renderers, true);
}

void MaterialBlinker::StoreCurrentMatarial() {
  if (_renderers.empty() || !_renderers[0]) return;
  Material* current = _renderers[0]->SharedMaterial();
  // The blink material is never stored here, since restoring it later would leave the renderers
  // looking as if they still blinked.
  if (current != _blinkMaterial) _originalMaterial = current;
}

void MaterialBlinker::SetMaterial(Material* material) {
  for (Renderer* renderer : _renderers)
    if (renderer) renderer->SetSharedMaterial(material);
}

void MaterialBlinker::ResetMaterial(bool enableRenderers) {
  for (Renderer* renderer : _renderers) {
    if (!renderer) continue;
    renderer->SetSharedMaterial(_originalMaterial);
    renderer->SetEnabled(enableRenderers);
  }
}

void MaterialBlinker::OnUpdate() {
  switch (_state) {
    case STATE::IDLE:
      if (_blink) {
        _blink = false;
        // With _blinkTime 0.1 and a start at 5.0, the blink ends on the first update at or after
        // 5.1.
        _timeToStopBlinking = Now() + _blinkTime;
        StoreCurrentMatarial();
        // Changes the material only; renderers hidden by an earlier blink stay hidden unless
        // EnableRenderer or Stop has shown them.
        SetMaterial(_blinkMaterial);
        _state = STATE::BLINKING;
      }
      break;
    case STATE::BLINKING:
      if (Now() >= _timeToStopBlinking) {
        ResetMaterial(!DisableRendererAfterBlink);
        _state = STATE::IDLE;
      }
      break;
  }
}

void MaterialBlinker::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_blinkMaterial", _blinkMaterial);
  // Without one, the material the renderers show when a blink starts is the one restored.
  links.Optional("_originalMaterial", _originalMaterial);
}

}  // namespace Quendrix::MaterialTools
