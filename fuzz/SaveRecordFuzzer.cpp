// Feeds arbitrary bytes to the game's record loader as save.bin: the
// scrambled container, its fallback to plain XML, the element readers and
// the handling of damaged files.
#include <cstddef>
#include <cstdint>

#include "Quendrix/Scripts/DataAssets/Identifier.h"
#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "fuzz/FuzzFolder.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Storage.h"

namespace {

using namespace Quendrix::DataAssets;

// The fixture the record loader runs against: an engine with storage on the private folder, and a
// Persistence asset whose SaveData has its texts, languages, settings and high scores filled in by
// hand.
struct Game {
  Game() : storage(engine.AddSystem<platform::storage::Storage>(folder.Path())) {
    // The empty sink keeps whatever is logged from here on out of the fuzzer's output.
    platform::core::Log::SetSink([](std::string_view) {});
    auto& assets = engine.Assets();
    Identifier* english = &assets.Create<Identifier>("english", "guid-en");
    TextList* texts = &assets.Create<TextList>("texts");
    texts->Languages = {english, &assets.Create<Identifier>("russian", "guid-ru")};
    store = &assets.Create<Hacklands::Persistence>("persistence");
    store->Data = std::make_unique<Hacklands::SaveData>();
    Hacklands::SaveData& d = *store->Data;
    d.Texts = texts;
    d.DefaultLanguage = english;
    d.CurrentLanguage = &assets.Create<IdentifierReference>("language", english);
    d.SoundSetting = Toggle("Sound");
    d.MusicSettings = Toggle("Music");
    d.BloodSettings = Toggle("Blood");
    // Each score variable is filed under a key taken from the SaveData itself, so the keys here
    // cannot drift from its own.
    d._highScores = {{d._classicHighScoreKey, &assets.Create<Quendrix::Variables::IntVariable>("classic")},
                     {d._clownHighScoreKey, &assets.Create<Quendrix::Variables::IntVariable>("clown")}};
  }
  PrefsToggle* Toggle(const char* key) {
    PrefsToggle* toggle = &engine.Assets().Create<PrefsToggle>(key);
    toggle->PreferenceKey = key;
    return toggle;
  }

  // Declaration order matters: the folder's path is needed to add the storage, and the reference
  // needs the engine to exist. Destruction runs backwards, so the folder goes last.
  fuzzing::FuzzFolder folder;
  platform::scene::Engine engine;
  platform::storage::Storage& storage;
  Hacklands::Persistence* store;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first call and shared by later inputs; Put empties the folder each time, but the
  // assets stay the same objects.
  static Game game;
  game.folder.Put("save.bin", data, size);
  game.store->Load();
  return 0;
}
