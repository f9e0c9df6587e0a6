#pragma once
// The game's store: the record of SaveData in save.bin. Loaded when the
// splash, main-menu and game scenes start; saved at game over and when the
// language menu closes after a language change.
#include "Quendrix/Scripts/Persistence/PersistenceManager.h"
#include "Scripts/Hacklands/Persistence/SaveData.h"

namespace Hacklands {

class Persistence : public Quendrix::Persistence::PersistenceManager<SaveData> {};

}  // namespace Hacklands
