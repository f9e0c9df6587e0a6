#pragma once
// One run of the game as far as its saved record goes: an engine whose data
// folder is given, the authored assets the record refers to, and the store.
// Its files are written at once unless asked otherwise, so that a test reads
// back what it has just saved.
#include <memory>
#include <string>

#include "Quendrix/Scripts/DataAssets/Identifier.h"
#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Quendrix/Scripts/Persistence/ScrambledFile.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Storage.h"

namespace persistence_testing {

using namespace Quendrix::DataAssets;

struct GameRecord {
  explicit GameRecord(const std::string& folder, platform::storage::BackgroundWriter::Mode writes =
                                                     platform::storage::BackgroundWriter::Mode::Inline)
      : storage(engine.AddSystem<platform::storage::Storage>(folder, writes)) {
    auto& assets = engine.Assets();
    english = &assets.Create<Identifier>("english", "5a1e0c3e-0000-4000-8000-00000000000e");
    russian = &assets.Create<Identifier>("russian", "5a1e0c3e-0000-4000-8000-00000000000f");
    texts = &assets.Create<TextList>("texts");
    texts->Languages = {english, russian};
    language = &assets.Create<IdentifierReference>("language", english);
    sound = MakeToggle("sound", "Sound");
    music = MakeToggle("music", "Music");
    blood = MakeToggle("blood", "Blood");
    classic = &assets.Create<Quendrix::Variables::IntVariable>("classic");
    clown = &assets.Create<Quendrix::Variables::IntVariable>("clown");
    store = &assets.Create<Hacklands::Persistence>("persistence");
    store->Data = std::make_unique<Hacklands::SaveData>();
    Hacklands::SaveData& d = *store->Data;
    d.Texts = texts;
    d.DefaultLanguage = english;
    d.CurrentLanguage = language;
    d.SoundSetting = sound;
    d.MusicSettings = music;
    d.BloodSettings = blood;
    d._highScores = {{"HiScore", classic}, {"ClownHiScore", clown}};
  }

  PrefsToggle* MakeToggle(const char* name, const char* key) {
    PrefsToggle* toggle = &engine.Assets().Create<PrefsToggle>(name);
    toggle->PreferenceKey = key;
    return toggle;
  }

  Hacklands::SaveData& Data() { return *store->Data; }
  std::string File() const { return storage.PathOf("save.bin"); }

  platform::scene::Engine engine;
  platform::storage::Storage& storage;
  Identifier *english, *russian;
  TextList* texts;
  IdentifierReference* language;
  PrefsToggle *sound, *music, *blood;
  Quendrix::Variables::IntVariable *classic, *clown;
  Hacklands::Persistence* store;
};

}  // namespace persistence_testing
