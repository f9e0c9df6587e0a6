/*
 * Sends every change through SetOn, which updates memory, then the store, then notifies, so
 * listeners already see the new value. Restore does so too and thus writes a missing entry's
 * default back.
 */
#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"

#include <algorithm>

#include "platform/storage/Storage.h"
#include "platform/ui/Toggle.h"

namespace Quendrix::DataAssets {

bool PrefsToggle::HasKey() const {
  return std::any_of(PreferenceKey.begin(), PreferenceKey.end(),
                     [](char c) { return c != ' ' && (c < '\t' || c > '\r'); });
}

platform::storage::PreferenceStore* PrefsToggle::Prefs() const {
  platform::storage::Storage* storage = platform::storage::Storage::Of(*this);
  return storage ? &storage->Prefs() : nullptr;
}

void PrefsToggle::SetOn(bool value) {
  _on = value;
  if (HasKey())
    if (auto* prefs = Prefs()) prefs->SetInt(PreferenceKey, value ? 1 : 0);
  OnChanged.Invoke();
}

void PrefsToggle::Set(const platform::ui::Toggle& toggle) { SetOn(toggle.IsOn()); }

void PrefsToggle::Restore() {
  if (!HasKey()) return;
  const int missing = DefaultValue ? 1 : 0;
  auto* prefs = Prefs();
  // Just 1 counts as on: a stored 2 turns the setting off and is rewritten as 0.
  SetOn((prefs ? prefs->GetInt(PreferenceKey, missing) : missing) == 1);
}

}  // namespace Quendrix::DataAssets
