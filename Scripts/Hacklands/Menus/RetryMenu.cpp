#include "Scripts/Hacklands/Menus/RetryMenu.h"

#include "Quendrix/Scripts/Variables/Variables/BoolVariable.h"
#include "platform/scene/Links.h"
#include "platform/scene/SceneObject.h"

namespace Hacklands {

void RetryMenu::ShowCallback(bool show) {
  if (show) _newBest->SetActive(_newHighScore && _newHighScore->Value());
}

void RetryMenu::DeclareLinks(platform::scene::Links& links) const {
  InstantMenu::DeclareLinks(links);
  links.Optional("_newHighScore", _newHighScore);  // menus shown on their own have no game to have beaten
  links.Required("_newBest", _newBest);
}

}  // namespace Hacklands
