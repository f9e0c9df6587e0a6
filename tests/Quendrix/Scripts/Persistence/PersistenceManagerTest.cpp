/*
 * Drives a store through saving and loading one record, in a temporary folder that stands in for
 * the player's data. Each GameRun builds an engine, its assets and a store; a second GameRun on
 * the same folder acts as the next launch, so what it loads must have come from disk. The fixture
 * collects log lines, which the tests use to see which steps ran and in what order. The cases
 * cover a first launch, a round trip, plain XML, bad elements, dirty tracking, background writes
 * and failed saves, and the last test checks the record's own compare, copy and identifier lookup.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Quendrix/Scripts/DataAssets/Identifier.h"
#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "Quendrix/Scripts/DataAssets/IdentifierSet.h"
#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Quendrix/Scripts/Persistence/PersistenceManager.h"
#include "Quendrix/Scripts/Persistence/ScrambledFile.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Storage.h"
#include "tests/platform/storage/TempFolder.h"

namespace Quendrix::Persistence {
namespace {

using namespace Quendrix::DataAssets;
using platform::storage::Storage;
using storage_testing::ReadRaw;
using storage_testing::TempFolder;
using storage_testing::WriteRaw;

// A record with only the framework's elements, written in the scrambled container.
struct Record : SyncDataBase {
  std::string FileName() const override { return "record.bin"; }
  int SaveVersion() const override { return 3; }
  bool SaveToFileCallback(const platform::storage::FileTarget& file) override {
    XmlDocument doc;
    // The root element is appended first and handed to Save, which fills it with the framework's
    // elements; ScrambledFile then encodes the finished document.
    Save(doc, doc.append_child("rec"));
    return ScrambledFile::Write(file, doc);
  }
};
struct Store : PersistenceManager<Record> {};

// One run of the program: an engine with storage in `folder` and the authored
// assets a record refers to; files are written at once, to be read back.
struct GameRun {
  explicit GameRun(const std::string& folder,
                   platform::storage::BackgroundWriter::Mode writes = platform::storage::BackgroundWriter::Mode::Inline)
      : storage(engine.AddSystem<Storage>(folder, writes)) {
    auto& assets = engine.Assets();
    english = &assets.Create<Identifier>("english", "guid-en");
    german = &assets.Create<Identifier>("german", "guid-de");
    texts = &assets.Create<TextList>("texts");
    texts->Languages = {english, german};
    // The reference starts on German while the record's default below is English, so a load that
    // falls back to the default shows up as a change.
    language = &assets.Create<IdentifierReference>("language", german);
    // Counts notifications of the language reference, so tests can tell a published change from a
    // quiet one. The handler captures this, which ties it to this GameRun object.
    language->ValueChanged.AddOwned([this] { ++languageNotified; });
    known = &assets.Create<IdentifierSet>("known");
    known->Identifiers = {german, english};
    sound = &assets.Create<PrefsToggle>("sound");
    sound->PreferenceKey = "Sound";
    music = &assets.Create<PrefsToggle>("music");
    music->PreferenceKey = "Music";
    store = &assets.Create<Store>("store");
    store->Data = std::make_unique<Record>();
    Record& r = *store->Data;
    // The record does not own these assets: they are raw pointers to objects created through the
    // engine, so the engine has to outlive any use of the record.
    r._identifiers = known;
    r.Texts = texts;
    r.DefaultLanguage = english;
    r.CurrentLanguage = language;
    r.SoundSetting = sound;
    r.MusicSettings = music;
  }

  Record& Data() { return *store->Data; }
  std::string File() const { return storage.PathOf("record.bin"); }

  // The engine is declared before the storage reference because members are initialised in
  // declaration order and AddSystem is called on it.
  platform::scene::Engine engine;
  Storage& storage;
  Identifier *english, *german;
  TextList* texts;
  IdentifierReference* language;
  IdentifierSet* known;
  PrefsToggle *sound, *music;
  Store* store;
  int languageNotified = 0;
};

class PersistenceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetSink hands back the sink it replaces. TearDown must put that one back, since this lambda
    // captures the fixture and would dangle after the test.
    previous_ = platform::core::Log::SetSink([this](std::string_view line) { log_.emplace_back(line); });
  }
  void TearDown() override { platform::core::Log::SetSink(std::move(previous_)); }

  TempFolder folder_;
  std::vector<std::string> log_;
  platform::core::Log::Sink previous_;
};

TEST_F(PersistenceManagerTest, FirstLaunchStartsAFreshRecordAndPublishesItsSettings) {
  GameRun run(folder_.Path());
  // A stored 0 for Sound and no entry for Music show both paths of a toggle's restore: the stored
  // value wins, and the missing one gives the default, on.
  run.storage.Prefs().SetInt("Sound", 0);
  int published = 0;
  auto count = [&] { ++published; };
  // The delegate is given the address of count, so count is declared first and outlives the
  // subscription.
  platform::core::Subscription relay =
      TextList::OnLanguageChanged.Subscribe(platform::core::Delegate<void()>::FromCallable(&count));
  // Values unlike the defaults are put in before loading, so the 0 and true expected below must be
  // set by Load itself and cannot be left over from construction.
  run.Data().SaveTag = 9;
  run.Data().FirstTime = false;

  run.store->Load();

  const Record& r = run.Data();
  EXPECT_EQ(r.SaveTag, 0);
  EXPECT_EQ(r.GoogleID, "none");
  EXPECT_TRUE(r.FirstTime);
  EXPECT_EQ(r.Version(), 3);
  EXPECT_EQ(r.HeaderVersionFromFile(), 1);
  EXPECT_EQ(run.language->Variable(), run.english);
  EXPECT_EQ(run.languageNotified, 1);
  EXPECT_EQ(TextList::CurrentLanguage, run.language);
  EXPECT_GE(published, 1);
  EXPECT_FALSE(run.sound->On());
  EXPECT_TRUE(run.music->On());
  // The list keeps the order of the identifier set, German before English, which matters because
  // lookups take the first match.
  EXPECT_EQ(r.PersistenceIdentifiers, (std::vector<Identifier*>{run.german, run.english}));
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_EQ(log_[0], "Load");
  EXPECT_TRUE(log_[1].starts_with("Loaded in ") && log_[1].ends_with("ms")) << log_[1];
}

TEST_F(PersistenceManagerTest, SavedRecordRoundTripsThroughTheScrambledContainer) {
  {
    GameRun run(folder_.Path());
    Record& r = run.Data();
    r.SaveTag = 41;
    // The angle brackets and ampersand must be escaped on writing and restored on reading, or the
    // document would break or the name would change.
    r.GoogleID = "player <7> & co";
    r.FirstTime = false;
    run.language->SetVariable(run.german);
    // Passing true raises the tag before it is written: 41 here becomes the 42 that the next run
    // reads.
    ASSERT_TRUE(run.store->Save(true));
    EXPECT_EQ(log_.front(), "Save");
    EXPECT_TRUE(log_.back().starts_with("Saved in ")) << log_.back();
    const std::string bytes = ReadRaw(run.File());
    ASSERT_GT(bytes.size(), 5u);
    EXPECT_EQ(uint8_t(bytes[0]), ScrambledFile::kKey);
    EXPECT_EQ(bytes.find("SaveTag"), std::string::npos);  // scrambled, not plain text
  }
  GameRun next(folder_.Path());
  // Moves the reference off the saved German, so finding German after the load proves it came from
  // the file. SetVariable notifies as well, hence the counter is cleared before loading.
  next.language->SetVariable(next.english);
  next.languageNotified = 0;
  next.store->Load();
  const Record& r = next.Data();
  EXPECT_EQ(r.SaveTag, 42);
  EXPECT_EQ(r.GoogleID, "player <7> & co");
  EXPECT_FALSE(r.FirstTime);
  EXPECT_EQ(r.Version(), 3);
  EXPECT_EQ(r.HeaderVersionFromFile(), 1);
  EXPECT_EQ(next.language->Variable(), next.german);
  EXPECT_EQ(next.languageNotified, 0);  // loading sets the language quietly; the text list publishes it
  EXPECT_TRUE(std::count(log_.begin(), log_.end(), "Header version:1"));
}

TEST_F(PersistenceManagerTest, PlainUtf8XmlFileIsAccepted) {
  GameRun run(folder_.Path());
  // Plain XML with a byte order mark, no key and no length. It also checks that white space around
  // the tag is dropped, that the two-byte character in the name survives, and that an unknown
  // element does no harm. Version 2 and header version 4 differ from the record's own 3 and 1, so
  // they must be read from the file.
  WriteRaw(run.File(),
           "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rec>\n  <SaveVersion>2</SaveVersion>\n"
           "  <HeaderVersion>4</HeaderVersion>\n  <GoogleID>g\xC3\xA9</GoogleID>\n  <SaveTag> 7 </SaveTag>\n"
           "  <FirstTime>false</FirstTime>\n  <Language>guid-de</Language>\n  <Extra>ignored</Extra>\n</rec>\n");
  run.store->Load();
  const Record& r = run.Data();
  EXPECT_EQ(r.Version(), 2);
  EXPECT_EQ(r.HeaderVersionFromFile(), 4);
  EXPECT_EQ(r.GoogleID, "g\xC3\xA9");
  EXPECT_EQ(r.SaveTag, 7);
  EXPECT_FALSE(r.FirstTime);
  EXPECT_EQ(run.language->Variable(), run.german);
}

TEST_F(PersistenceManagerTest, AbsentOrUnreadableElementsTakeTheirFallbacks) {
  GameRun run(folder_.Path());
  // Three elements are present but unusable: text for a number, "yes" for a boolean and a guid
  // outside the known set. They give 0, true and the default English. The missing versions and
  // name give 3, 1 and "none".
  WriteRaw(run.File(), "<rec><SaveTag>many</SaveTag><FirstTime>yes</FirstTime><Language>guid-fr</Language></rec>");
  // A name already in memory must not survive a load whose file lacks the element; the fallback
  // replaces it.
  run.Data().GoogleID = "someone";
  run.store->Load();
  const Record& r = run.Data();
  EXPECT_EQ(r.Version(), 3);
  EXPECT_EQ(r.HeaderVersionFromFile(), 1);
  EXPECT_EQ(r.GoogleID, "none");
  EXPECT_EQ(r.SaveTag, 0);
  EXPECT_TRUE(r.FirstTime);
  EXPECT_EQ(run.language->Variable(), run.english);
}

TEST_F(PersistenceManagerTest, SaveTagRisesOnlyWhenAsked) {
  GameRun run(folder_.Path());
  run.store->Load();
  // The tag goes from 0 to 1 to 2, and the third save writes 2 again because it passes false.
  run.store->Save(true);
  run.store->Save(true);
  run.store->Save(false);
  EXPECT_EQ(run.Data().SaveTag, 2);
  GameRun next(folder_.Path());
  next.store->Load();
  EXPECT_EQ(next.Data().SaveTag, 2);
}

TEST_F(PersistenceManagerTest, SaveIfDirtySavesOnlyADirtyStore) {
  GameRun run(folder_.Path());
  // A clean store returns without logging or creating the file, so calling this often costs no
  // write.
  run.store->SaveIfDirty(false);
  EXPECT_TRUE(log_.empty());
  EXPECT_FALSE(std::filesystem::exists(run.File()));

  EXPECT_TRUE(run.store->RunForTheFirstTime());
  run.store->SetRunForTheFirstTime(true);  // unchanged: not dirty
  EXPECT_FALSE(run.store->IsDirty());
  run.store->SetRunForTheFirstTime(false);
  EXPECT_TRUE(run.store->IsDirty());
  EXPECT_FALSE(run.store->RunForTheFirstTime());
  run.store->SaveIfDirty(false);
  EXPECT_FALSE(run.store->IsDirty());
  ASSERT_GE(log_.size(), 3u);
  // Comparing the first three lines fixes the order of marking, checking and saving, while leaving
  // room for the later timing line.
  EXPECT_EQ((std::vector<std::string>(log_.begin(), log_.begin() + 3)),
            (std::vector<std::string>{"Dirtied", "Dirty", "Save"}));
  EXPECT_TRUE(std::filesystem::exists(run.File()));

  // With no record attached, the store reports a first run, ignores the setter and stays clean, so
  // there is nothing to save.
  Store empty;
  EXPECT_TRUE(empty.RunForTheFirstTime());
  empty.SetRunForTheFirstTime(false);
  EXPECT_FALSE(empty.IsDirty());
}

// Scenes load the record as they start, right after the last one saved it:
// the load reads the save still on its way, not the file before it.
TEST_F(PersistenceManagerTest, ALoadRightAfterASaveReadsThatSave) {
  GameRun run(folder_.Path(), platform::storage::BackgroundWriter::Mode::Background);
  run.store->Load();
  for (int save = 1; save <= 5; ++save) {
    // The language alternates, German on odd saves and English on even ones, so a load that
    // returned the previous file would differ in both the tag and the language.
    run.language->SetVariable(save % 2 ? run.german : run.english);
    run.store->Save(true);
    run.store->Load();
    EXPECT_EQ(run.Data().SaveTag, save);
    EXPECT_EQ(run.language->Variable(), save % 2 ? run.german : run.english) << "save " << save;
  }
}

TEST_F(PersistenceManagerTest, FailedSaveKeepsTheStoreDirty) {
  GameRun run(folder_.Path());
  run.store->Dirty();
  // A directory at the file's path makes the write fail. The store must stay dirty then, or the
  // unsaved change would be forgotten by the next SaveIfDirty.
  std::filesystem::create_directory(run.File());  // a folder where the file should go
  EXPECT_FALSE(run.store->Save(false));
  EXPECT_TRUE(run.store->IsDirty());

  Store detached;  // outside any engine: no data folder
  EXPECT_FALSE(detached.Save(false));
  // Loading without storage still creates a record with default values, so Data can be used
  // afterwards.
  detached.Load();
  ASSERT_TRUE(detached.Data);
  EXPECT_EQ(detached.Data->GoogleID, "none");
}

TEST(SyncDataBase, ComparesAndCopiesTheHeader) {
  Record a, b;
  a.SaveTag = 3;
  a.GoogleID = "x";
  a.FirstTime = false;
  EXPECT_FALSE(a.IsEqual(b, true));
  // Replace copies the tag too, as the strict comparison below would otherwise fail on 3 against
  // 0.
  b.Replace(a);
  EXPECT_TRUE(a.IsEqual(b, false));
  EXPECT_FALSE(b.FirstTime);
  b.SaveTag = 4;
  // The flag decides whether the save tag counts: with tags 3 and 4 the records differ when it is
  // false and are equal when it is true.
  EXPECT_FALSE(a.IsEqual(b, false));
  EXPECT_TRUE(a.IsEqual(b, true));
  b.SetToDefault("y");  // versions now differ from a's unsaved ones
  EXPECT_FALSE(a.IsEqual(b, true));
  EXPECT_EQ(b.Version(), 3);

  // The last two share a guid, so the lookup has to return the first of them; guids are also
  // compared with case.
  Identifier one("g1"), two("g2"), twin("g2");
  IdentifierSet set;
  set.Identifiers = {&one, &two, &twin};
  a._identifiers = &set;
  a.ResetIdentifiers();
  EXPECT_EQ(a.GetIdentifier("g2"), &two);
  EXPECT_EQ(a.GetIdentifier("G2"), nullptr);
  // Resetting with no set must empty the list, since the old entries would otherwise keep pointing
  // at identifiers the record no longer refers to.
  a._identifiers = nullptr;
  a.ResetIdentifiers();
  EXPECT_TRUE(a.PersistenceIdentifiers.empty());
}

}  // namespace
}  // namespace Quendrix::Persistence
