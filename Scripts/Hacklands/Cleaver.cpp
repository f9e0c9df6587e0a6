#include "Scripts/Hacklands/Cleaver.h"

#include "Quendrix/Scripts/Variables/Variables/BoolVariable.h"
#include "Scripts/Slice/SlicePlane.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"

namespace Hacklands {

void Cleaver::HideCleaver() {
  if (_renderer) _renderer->SetEnabled(false);
}

void Cleaver::UpdateCleaver() {
  if (!_renderer) return;
  if (_touchDown && _touchDown->Value()) {
    if (!_renderer->Enabled()) _renderer->SetEnabled(true);
    GetTransform().SetPosition(_slicePlane->HeadPos());
  } else if (_renderer->Enabled()) {
    _renderer->SetEnabled(false);
  }
}

}  // namespace Hacklands
