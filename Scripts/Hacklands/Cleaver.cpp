/*
 * While _touchDown holds, an UpdateCleaver call shows the image and moves it to the slice plane's
 * head position; otherwise it switches the renderer off.
 */
#include "Scripts/Hacklands/Cleaver.h"

#include "Quendrix/Scripts/Variables/Variables/BoolVariable.h"
#include "Scripts/Slice/SlicePlane.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Links.h"
#include "platform/scene/Transform.h"

namespace Hacklands {

void Cleaver::HideCleaver() { _renderer->SetEnabled(false); }

void Cleaver::UpdateCleaver() {
  if (_touchDown->Value()) {
    // The renderer is touched only when its state has to change, whereas the position is written
    // on every active call.
    if (!_renderer->Enabled()) _renderer->SetEnabled(true);
    GetTransform().SetPosition(_slicePlane->HeadPos());
  } else if (_renderer->Enabled()) {
    _renderer->SetEnabled(false);
  }
}

void Cleaver::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_slicePlane", _slicePlane);
  links.Required("_touchDown", _touchDown);
  links.Required("_renderer", _renderer);
}

}  // namespace Hacklands
