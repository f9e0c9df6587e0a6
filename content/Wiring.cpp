/*
 * Small helpers that look up game events by name and attach listeners and click callbacks to scene
 * objects.
 */
#include "content/Wiring.h"

#include "Quendrix/Scripts/Core/GameEventListener.h"
#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

namespace content {

using Quendrix::DataAssets::GameEvent;

GameEvent& Event(platform::scene::AssetRegistry& assets, const char* name) {
  return assets.FindOrCreate<GameEvent>(name, [&]() -> GameEvent& { return assets.Create<GameEvent>(name); });
}

Quendrix::Core::GameEventListener& Listen(platform::scene::SceneObject& on, GameEvent* event) {
  // No earlier listener is looked for, so each call asks for another component.
  auto& listener = on.AddComponent<Quendrix::Core::GameEventListener>();
  listener.Event = event;
  return listener;
}

void Bind(platform::ui::Button* button, platform::core::Delegate<void()> click) {
  // Callbacks are added rather than replaced, so binding twice adds twice.
  if (button) button->OnClicked.Add(click);
}

}  // namespace content
