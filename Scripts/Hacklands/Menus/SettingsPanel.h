#pragma once
#include "platform/scene/SceneComponent.h"

namespace Quendrix::DataAssets {
class PrefsToggle;
}
namespace platform::ui {
class Toggle;
}

namespace Hacklands {

class Persistence;

// Keeps the blood switch of a settings menu in step with the stored blood
// setting and applies that setting to every body part: on is red blood, off
// is green blood.
class SettingsPanel : public platform::scene::SceneComponent {
 public:
  // Authored: the game's store and the blood switch (may be absent).
  Persistence* _persistence = nullptr;
  platform::ui::Toggle* _bloodToggle = nullptr;

  void ToggleBlood();
  void Refresh();

  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  Quendrix::DataAssets::PrefsToggle* BloodSettings() const;

  // The setting subscribed to, so the same one is left when the panel goes.
  Quendrix::DataAssets::PrefsToggle* _subscribed = nullptr;
};

}  // namespace Hacklands
