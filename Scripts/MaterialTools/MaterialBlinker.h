#pragma once
#include <vector>

#include "platform/scene/SceneComponent.h"

namespace platform::render {
class Material;
class Renderer;
}  // namespace platform::render

namespace Quendrix::MaterialTools {

// Flashes a set of renderers with a blink material for a short time of real
// time (so also in slow motion and pause), then restores their material and
// hides them if asked to. A body part blinks when it is sliced.
class MaterialBlinker : public platform::scene::SceneComponent {
 public:
  using Material = platform::render::Material;
  using Renderer = platform::render::Renderer;
  enum class STATE : int { IDLE = 0, BLINKING = 1 };

  // Authored.
  Material* _originalMaterial = nullptr;
  Material* _blinkMaterial = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;
  std::vector<Renderer*> _renderers;
  bool DisableRendererAfterBlink = true;
  float _blinkTime = 0.1f;  // seconds of real time

  // Starts a blink on the next update (after the current blink, if one runs).
  void Blink() { _blink = true; }
  // Ends any blink at once: the stored material comes back with the renderers shown.
  void Stop();
  void EnableRenderer();
  // Authoring step: every renderer on this object and its children.
  void GetRenderers();
  // Remembers the first renderer's material unless it is the blink material.
  void StoreCurrentMatarial();
  void SetMaterial(Material* material);
  void ResetMaterial(bool enableRenderers);

  STATE State() const { return _state; }

  void OnUpdate() override;

 private:
  double Now() const;

  STATE _state = STATE::IDLE;
  bool _blink = false;
  double _timeToStopBlinking = 0;
};

}  // namespace Quendrix::MaterialTools
