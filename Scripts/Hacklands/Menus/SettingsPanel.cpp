/*
 * Copies three stored settings into their switches when asked and, separately, turns a change of
 * the blood setting into the static flag BodyPart::Green.
 */
#include "Scripts/Hacklands/Menus/SettingsPanel.h"

#include <utility>

#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "platform/core/Log.h"
#include "platform/ui/Toggle.h"

namespace Hacklands {

Quendrix::DataAssets::PrefsToggle* SettingsPanel::BloodSettings() const {
  return _persistence && _persistence->Data ? _persistence->Data->BloodSettings : nullptr;
}

void SettingsPanel::OnFirstFrame() {
  // The record and its setting must be reachable by the first frame, because nothing else here
  // subscribes.
  if (auto* blood = BloodSettings()) _subscription = blood->OnChanged.Subscribe<&SettingsPanel::ToggleBlood>(this);
}

void SettingsPanel::ToggleBlood() {
  // The flag is the inverse of the setting: On() true gives Green false.
  if (const auto* blood = BloodSettings()) Quendrix::DismemberDoll::BodyPart::Green = !blood->On();
}

void SettingsPanel::Refresh() {
  platform::core::Log::Write("Refreshing settings panel");
  const SaveData* data = _persistence ? _persistence->Data.get() : nullptr;
  if (!data) return;
  // Pairing each switch with its setting lets one loop skip a pair that lacks either half.
  const std::pair<platform::ui::Toggle*, const Quendrix::DataAssets::PrefsToggle*> switches[] = {
      {_bloodToggle, data->BloodSettings}, {_bloodShownToggle, data->BloodShown}, {_flashesToggle, data->Flashes}};
  for (const auto& [toggle, setting] : switches)
    if (toggle && setting) toggle->SetIsOn(setting->On());
}

}  // namespace Hacklands
