#pragma once
#include "Quendrix/Scripts/Core/CallbackListWithData.h"
#include "platform/core/CallbackList.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneComponent.h"

namespace Quendrix::DataAssets {
class GameEvent;
}

namespace Quendrix::Core {

// Relays a game event to authored callbacks while the component is enabled
// and its object active: a raise without data runs Response, a raise with
// data runs ResponseWithData(ResponseWithDataObject, data).
class GameEventListener : public platform::scene::SceneComponent {
 public:
  DataAssets::GameEvent* Event = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;
  platform::core::CallbackList<void()> Response;
  platform::scene::Object ResponseWithDataObject;
  CallbackListWithData ResponseWithData;

  void OnEnable() override;
  void OnDisable() override;

  void OnEventRaised() { Response.Invoke(); }
  void OnEventRaised(platform::scene::Object data) { ResponseWithData.Invoke(ResponseWithDataObject, data); }
};

}  // namespace Quendrix::Core
