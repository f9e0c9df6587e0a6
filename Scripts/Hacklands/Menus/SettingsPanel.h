#pragma once
#include "platform/core/Subscription.h"
#include "platform/scene/SceneComponent.h"

namespace Quendrix::DataAssets {
class PrefsToggle;
}
namespace platform::ui {
class Toggle;
}

namespace Hacklands {

class Persistence;

// Keeps the blood-colour, blood and flashes switches of a settings menu in
// step with the stored settings and applies the blood colour to every body
// part: on is red blood, off is green blood. (The blood and flashes settings
// are read where they matter, when blood or a flash would show.)
class SettingsPanel : public platform::scene::SceneComponent {
 public:
  // Authored: the game's store and the switches (each may be absent).
  Persistence* _persistence = nullptr;
  platform::ui::Toggle* _bloodToggle = nullptr;
  platform::ui::Toggle* _bloodShownToggle = nullptr;
  platform::ui::Toggle* _flashesToggle = nullptr;

  void ToggleBlood();
  void Refresh();

  void OnFirstFrame() override;

 private:
  Quendrix::DataAssets::PrefsToggle* BloodSettings() const;

  // The setting subscribed to, so the same one is left when the panel goes.
  platform::core::Subscription _subscription;
};

}  // namespace Hacklands
