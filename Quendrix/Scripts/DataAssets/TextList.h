#pragma once
#include <vector>

#include "Quendrix/Scripts/DataAssets/Identifier.h"
#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "platform/core/CallbackList.h"
#include "platform/scene/DataAsset.h"

namespace Quendrix::DataAssets {

// The authored languages, the first seven at fixed positions that the Set
// operations select, and the program-wide current language that every
// TextItem reads. Setting the current language (through
// the reference, from anywhere) notifies OnLanguageChanged once.
class TextList : public platform::scene::DataAsset {
 public:
  // Positions in Languages.
  enum LANGUAGE { ENGLISH = 0, RUSSIAN = 1, SPANISH = 2, FRENCH = 3, GERMAN = 4, DUTCH = 5, ITALIAN = 6 };
  // The name of the language each position stands for; further languages may follow them.
  static constexpr const char* PositionNames[] = {"English", "Russian", "Spanish", "French",
                                                  "German",  "Dutch",   "Italian"};

  std::vector<Identifier*> Languages;

  // The published current-language reference; none until the first store load.
  static IdentifierReference* CurrentLanguage;
  static platform::core::CallbackList<void()> OnLanguageChanged;

  // Publishes `currentLanguage` (none unpublishes) and notifies once. Called
  // after every store load, so the previous reference is unsubscribed first:
  // the language change is relayed exactly once however often it is called.
  static void Init(IdentifierReference* currentLanguage);
  static void LanguageChanged();

  void SetEnglish() { SetLanguage(ENGLISH); }
  void SetRussian() { SetLanguage(RUSSIAN); }
  void SetSpanish() { SetLanguage(SPANISH); }
  void SetFrench() { SetLanguage(FRENCH); }
  void SetGerman() { SetLanguage(GERMAN); }
  void SetDutch() { SetLanguage(DUTCH); }
  void SetItalian() { SetLanguage(ITALIAN); }

  // The list goes at the end of its run: a reference published from the same
  // run is released with it, so no later run reads a destroyed reference.
  void OnDisable() override;

 private:
  // Sets Languages[position] through the reference; nothing without a
  // published reference or when the list has no such position.
  void SetLanguage(int position);
};

}  // namespace Quendrix::DataAssets
