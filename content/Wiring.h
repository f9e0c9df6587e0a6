#pragma once
// The wiring the content builders share: game events by name, listeners that
// relay them, and buttons that click through to a callback.
#include "platform/core/Delegate.h"

namespace platform::scene {
class AssetRegistry;
class SceneObject;
}  // namespace platform::scene
namespace platform::ui {
class Button;
}
namespace Quendrix::Core {
class GameEventListener;
}
namespace Quendrix::DataAssets {
class GameEvent;
}

namespace content {

// The game event `name`, made when it is not there yet.
Quendrix::DataAssets::GameEvent& Event(platform::scene::AssetRegistry& assets, const char* name);
// A listener on `on` that relays `event` (none: it hears nothing) to its responses.
Quendrix::Core::GameEventListener& Listen(platform::scene::SceneObject& on, Quendrix::DataAssets::GameEvent* event);
// `click` runs at every click of `button`; nothing without a button.
void Bind(platform::ui::Button* button, platform::core::Delegate<void()> click);

}  // namespace content
