#include "Quendrix/Scripts/DataAssets/TextList.h"

namespace Quendrix::DataAssets {

IdentifierReference* TextList::CurrentLanguage = nullptr;
platform::core::CallbackList<void()> TextList::OnLanguageChanged;

namespace {
platform::core::Delegate<void()> Relay() {
  return platform::core::Delegate<void()>::Bind<&TextList::LanguageChanged>();
}
}  // namespace

void TextList::Init(IdentifierReference* currentLanguage) {
  if (CurrentLanguage) CurrentLanguage->ValueChanged.Remove(Relay());
  CurrentLanguage = currentLanguage;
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
  if (CurrentLanguage && CurrentLanguage->GetEngine() == GetEngine()) Init(nullptr);
}

}  // namespace Quendrix::DataAssets
