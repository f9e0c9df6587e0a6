#include "Quendrix/Scripts/DataAssets/TextList.h"

namespace Quendrix::DataAssets {

IdentifierReference* TextList::CurrentLanguage = nullptr;
platform::core::CallbackList<void()> TextList::OnLanguageChanged;

namespace {
// The run whose reference CurrentLanguage is, kept apart so that a run ending
// can tell whether it must release it without touching the reference, which
// may belong to a registry that is already gone.
const platform::scene::Engine* g_languageEngine = nullptr;

platform::core::Delegate<void()> Relay() {
  return platform::core::Delegate<void()>::Bind<&TextList::LanguageChanged>();
}
}  // namespace

void TextList::Init(IdentifierReference* currentLanguage) {
  if (CurrentLanguage) CurrentLanguage->ValueChanged.Remove(Relay());
  CurrentLanguage = currentLanguage;
  g_languageEngine = currentLanguage ? currentLanguage->GetEngine() : nullptr;
  if (!CurrentLanguage) return;
  CurrentLanguage->ValueChanged.Add(Relay());
  LanguageChanged();
}

void TextList::LanguageChanged() { OnLanguageChanged.Invoke(); }

void TextList::SetLanguage(int position) {
  if (!CurrentLanguage || position < 0 || size_t(position) >= Languages.size()) return;
  CurrentLanguage->SetVariable(Languages[size_t(position)]);
}

void TextList::OnDisable() {
  if (CurrentLanguage && g_languageEngine == GetEngine()) Init(nullptr);
}

}  // namespace Quendrix::DataAssets
