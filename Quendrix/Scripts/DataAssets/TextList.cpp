#include "Quendrix/Scripts/DataAssets/TextList.h"

namespace Quendrix::DataAssets {

IdentifierReference* TextList::CurrentLanguage = nullptr;
platform::core::CallbackList<void()> TextList::OnLanguageChanged;

namespace {
// The run whose reference CurrentLanguage is, kept apart so that a run ending
// can tell whether it must release it without touching the reference, which
// may belong to a registry that is already gone.
const platform::scene::Engine* g_languageEngine = nullptr;
// CurrentLanguage's changes relayed to OnLanguageChanged.
platform::core::Subscription g_languageRelay;
}  // namespace

void TextList::Init(IdentifierReference* currentLanguage) {
  g_languageRelay.Reset();
  CurrentLanguage = currentLanguage;
  g_languageEngine = currentLanguage ? currentLanguage->GetEngine() : nullptr;
  if (!CurrentLanguage) return;
  g_languageRelay =
      CurrentLanguage->ValueChanged.Subscribe(platform::core::Delegate<void()>::Bind<&TextList::LanguageChanged>());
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
