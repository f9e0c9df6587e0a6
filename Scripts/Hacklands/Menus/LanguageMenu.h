#pragma once
#include "Scripts/Hacklands/Menus/InstantMenu.h"

namespace Quendrix::DataAssets {
class Identifier;
}

namespace Hacklands {

class Persistence;

// The language choice. It remembers the language current when it was shown
// and saves the store when it is hidden only if the language changed, so
// closing it without a change writes nothing.
class LanguageMenu : public InstantMenu {
 public:
  // Authored: the game's store.
  Persistence* _persistence = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  const Quendrix::DataAssets::Identifier* RememberedLanguage() const { return _currentLangage; }

 protected:
  void ShowCallback(bool show) override;

 private:
  const Quendrix::DataAssets::Identifier* CurrentLanguage() const;

  const Quendrix::DataAssets::Identifier* _currentLangage = nullptr;
};

}  // namespace Hacklands
