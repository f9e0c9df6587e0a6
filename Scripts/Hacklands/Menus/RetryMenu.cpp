#include "Scripts/Hacklands/Menus/RetryMenu.h"

#include "Quendrix/Scripts/Variables/Variables/BoolVariable.h"
#include "platform/scene/SceneObject.h"

namespace Hacklands {

void RetryMenu::ShowCallback(bool show) {
  if (show && _newBest) _newBest->SetActive(_newHighScore && _newHighScore->Value());
}

}  // namespace Hacklands
