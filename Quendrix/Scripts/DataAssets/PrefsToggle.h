#pragma once
// One on/off setting kept in the platform's preference store rather than in
// the record file (sound, music, blood colour). Stored as the integer 1 for
// on and 0 for off under PreferenceKey; a blank key keeps the setting in
// memory only. Every assignment writes and notifies, changed or not.
#include <string>

#include "platform/core/CallbackList.h"
#include "platform/scene/DataAsset.h"

namespace platform::storage {
class PreferenceStore;
}
namespace platform::ui {
class Toggle;
}

namespace Quendrix::DataAssets {

class PrefsToggle : public platform::scene::DataAsset {
 public:
  platform::core::CallbackList<void()> OnChanged;
  std::string PreferenceKey;
  bool DefaultValue = true;

  bool On() const { return _on; }
  void SetOn(bool value);
  // Reads the stored value: on when it is 1, a missing entry counting as DefaultValue.
  void Restore();
  void Toggle() { SetOn(!_on); }
  // On := the on-screen toggle's state (for wiring a toggle's change callback).
  void Set(const platform::ui::Toggle& toggle);

 private:
  bool HasKey() const;
  // The preference store of the engine this asset belongs to; without one the
  // setting lives in memory and a restore reads DefaultValue.
  platform::storage::PreferenceStore* Prefs() const;

  bool _on = true;
};

// Whether an optional setting is on; a component left without one behaves as
// with the setting on.
inline bool OnOrAbsent(const PrefsToggle* setting) { return !setting || setting->On(); }

}  // namespace Quendrix::DataAssets
