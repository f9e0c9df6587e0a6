// Damaged save files: every one loads without crashing, hanging or
// allocating without bound; a file that holds no record is kept aside
// byte for byte, and the backup (or the values in memory) take its place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "tests/Scripts/Hacklands/Persistence/GameRecord.h"
#include "tests/platform/storage/TempFolder.h"

namespace Hacklands {
namespace {

using persistence_testing::GameRecord;
using platform::storage::Files;
using storage_testing::ReadRaw;
using storage_testing::TempFolder;
using storage_testing::WriteRaw;

// No save built by the fixture holds -1, and an unreadable score loads as 0, so finding -1 after a
// load means that nothing replaced it.
constexpr int kInMemory = -1;  // marks values that no file holds

// The two flags exclude each other, since one needs no file set aside and the other exactly one.
// Both are false when the file was changed or lost, which no test accepts.
struct Outcome {
  bool accepted = false;   // the damaged file was read as a record and left in place
  bool keptAside = false;  // it was moved aside with its bytes unchanged
  int64_t saveTag = 0;
  int classic = 0;
  int clown = 0;
};

// SetUp makes two saves and keeps their bytes: `backup_` with tag 1 and scores 1000 and 0, `good_`
// with tag 2 and scores 1234 and 56. Tests damage copies of `good_`, mostly through Load, which
// reads them with a new GameRecord.
class SaveFileDamageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = platform::core::Log::SetSink([](std::string_view) {});
    GameRecord writer(folder_.Path());
    writer.store->Load();
    writer.classic->SetValue(1000);
    writer.Data().SaveTag = 1;
    ASSERT_TRUE(writer.store->Save(false));
    backup_ = ReadRaw(writer.File());
    writer.classic->SetValue(1234);
    writer.clown->SetValue(56);
    writer.language->SetVariable(writer.russian);
    ASSERT_TRUE(writer.store->Save(true));
    good_ = ReadRaw(writer.File());
    // Some tests write save.bin without going through Load; a backup left here would then replace
    // the values they expect to stay in memory.
    std::filesystem::remove(Files::BackupPath(writer.File()));
  }
  void TearDown() override { platform::core::Log::SetSink(std::move(previous_)); }

  // Loads `bytes` as save.bin (with the earlier save as backup when asked) over in-memory markers.
  Outcome Load(const std::string& bytes, bool withBackup = false) {
    GameRecord game(folder_.Path());
    // Load runs many times in one folder. The prefix also covers the backup and files set aside by
    // earlier calls, which would upset the count below.
    for (const auto& name : folder_.FilesStartingWith("save.bin")) std::filesystem::remove(folder_.File(name));
    WriteRaw(game.File(), bytes);
    if (withBackup) WriteRaw(Files::BackupPath(game.File()), backup_);
    game.Data().SaveTag = kInMemory;
    game.classic->SetValue(kInMemory);
    game.clown->SetValue(kInMemory);
    game.store->Load();

    Outcome out;
    out.saveTag = game.Data().SaveTag;
    out.classic = game.classic->Value();
    out.clown = game.clown->Value();
    const auto aside = folder_.FilesStartingWith("save.bin.damaged-");
    out.accepted = aside.empty() && ReadRaw(game.File()) == bytes;
    // The size test comes first because it guards the access to `aside[0]`.
    out.keptAside = aside.size() == 1 && !Files::Exists(game.File()) && ReadRaw(folder_.File(aside[0])) == bytes;
    return out;
  }

  void ExpectKeptAside(const std::string& bytes, const std::string& what) {
    const Outcome out = Load(bytes);
    EXPECT_TRUE(out.keptAside) << what;
    EXPECT_EQ(out.saveTag, kInMemory) << what;
    EXPECT_EQ(out.classic, kInMemory) << what;
  }

  // The length sits in bytes 1 to 4, lowest byte first: 258 is stored as 02 01 00 00. The cast to
  // unsigned lets negative lengths be shifted as plain bit patterns.
  std::string WithLength(int32_t length) const {
    std::string bytes = good_;
    for (int i = 0; i < 4; ++i) bytes[size_t(1 + i)] = char(uint32_t(length) >> (8 * i));
    return bytes;
  }

  // Replaces the character at `index` of the payload by `value`, scrambled as the file is.
  std::string WithCharacter(size_t index, uint32_t value) const {
    // The payload starts at byte 5 with four bytes per character, lowest first, each XORed with
    // byte 0 of the file. Index 2 thus covers bytes 13 to 16.
    std::string bytes = good_;
    for (int i = 0; i < 4; ++i) bytes[5 + 4 * index + size_t(i)] = char(uint8_t(value >> (8 * i)) ^ uint8_t(good_[0]));
    return bytes;
  }

  // `text` has to occur in the record, because callers use the result as an index without checking
  // it.
  size_t PayloadIndexOf(const std::string& text) const {
    const std::string plain = Quendrix::Persistence::ScrambledFile::Unscramble(
                                  std::span(reinterpret_cast<const uint8_t*>(good_.data()), good_.size()))
                                  .value();
    return plain.find(text);  // the record is ASCII: one character per byte
  }

  TempFolder folder_;
  std::string good_, backup_;
  platform::core::Log::Sink previous_;
};

TEST_F(SaveFileDamageTest, TheIntactSaveLoads) {
  const Outcome out = Load(good_);
  EXPECT_TRUE(out.accepted);
  EXPECT_EQ(out.saveTag, 2);
  EXPECT_EQ(out.classic, 1234);
  EXPECT_EQ(out.clown, 56);
}

TEST_F(SaveFileDamageTest, EveryTruncationIsKeptAsideAndTheRecordStaysInMemory) {
  // Stops one byte short of the full size, as the whole file is valid; length 0 covers the empty
  // file.
  for (size_t length = 0; length < good_.size(); ++length)
    ExpectKeptAside(good_.substr(0, length), "cut to " + std::to_string(length) + " bytes");
}

TEST_F(SaveFileDamageTest, DamagedFileFallsBackToTheBackup) {
  const Outcome out = Load(good_.substr(0, good_.size() / 2), true);
  EXPECT_TRUE(out.keptAside);
  // Tag 1 and scores 1000 and 0 are those of `backup_`; the damaged file would have given 2, 1234
  // and 56, and the markers -1.
  EXPECT_EQ(out.saveTag, 1);
  EXPECT_EQ(out.classic, 1000);
  EXPECT_EQ(out.clown, 0);
}

TEST_F(SaveFileDamageTest, WrongLengthsAndGarbageAreKeptAside) {
  // The file is 5 bytes of header and then the payload. Taking 1 off the length breaks the
  // multiple of 4, while taking 4 off drops exactly one character, the final ">" of the root
  // element.
  const int32_t payload = int32_t(good_.size() - 5);
  std::mt19937 random(7);
  std::string noise(3000, '\0');
  for (char& c : noise) c = char(random());
  const std::pair<std::string, std::string> cases[] = {
      {"length -1", WithLength(-1)},
      {"most negative length", WithLength(INT32_MIN)},
      {"length one past the end", WithLength(payload + 1)},
      {"huge length", WithLength(INT32_MAX)},
      {"length 0", WithLength(0)},
      {"length not a multiple of 4", WithLength(payload - 1)},
      {"one character short", WithLength(payload - 4)},
      {"random bytes", noise},
      {"all ones", std::string(good_.size(), '\xFF')},
      {"zeros", std::string(64, '\0')},
      {"unterminated plain XML", "<root><HiScore>5</HiScore>"},
      {"text without elements", "just some words"},
      {"white space", " \r\n "},
  };
  for (const auto& [what, bytes] : cases) ExpectKeptAside(bytes, what);
}

TEST_F(SaveFileDamageTest, InvalidCodePointsDecodeSafely) {
  const size_t digit = PayloadIndexOf("1234");
  const size_t name = PayloadIndexOf("ClownHiScore");
  // In a value the damaged character only makes that value unreadable; in a
  // tag name it breaks the document, which is then kept aside.
  const struct {
    const char* what;
    std::string bytes;
    bool accepted;
  } cases[] = {
      {"surrogate in a score", WithCharacter(digit, 0xD800), true},
      {"value above U+10FFFF in a score", WithCharacter(digit, 0x110000), true},
      {"all bits set in an element name", WithCharacter(name, 0xFFFFFFFF), false},
  };
  for (const auto& c : cases) {
    const Outcome out = Load(c.bytes);
    EXPECT_EQ(out.accepted, c.accepted) << c.what;
    EXPECT_EQ(out.keptAside, !c.accepted) << c.what;
    EXPECT_EQ(out.saveTag, c.accepted ? 2 : kInMemory) << c.what;
    // The damaged digit makes the classic score unreadable, so it loads as 0, while the tag before
    // it and the clown score after it are still read.
    EXPECT_EQ(out.classic, c.accepted ? 0 : kInMemory) << c.what;
    EXPECT_EQ(out.clown, c.accepted ? 56 : kInMemory) << c.what;
  }
}

TEST_F(SaveFileDamageTest, EverySingleBitFlipLoadsSafely) {
  int keptAside = 0;
  for (size_t i = 0; i < good_.size(); ++i) {
    std::string bytes = good_;
    // One bit per byte, moving along with the index: bit 0 in byte 0, bit 1 in byte 9.
    bytes[i] = char(bytes[i] ^ (1 << (i % 8)));
    const Outcome out = Load(bytes);
    // Either result is allowed, because a flip inside a number can leave a valid record with
    // another value. For that reason the scores are checked only when the file was set aside.
    ASSERT_TRUE(out.accepted || out.keptAside) << "byte " << i;
    keptAside += out.keptAside;
    if (out.keptAside) {
      EXPECT_EQ(out.classic, kInMemory) << "byte " << i;
    }
  }
  EXPECT_GT(keptAside, 0);
}

TEST_F(SaveFileDamageTest, HundredMegabyteFileIsRefusedUnread) {
  GameRecord game(folder_.Path());
  WriteRaw(game.File(), good_);
  // Extends the valid save with zeros to 104857600 bytes, so the start of the file is still that
  // of a good record.
  ASSERT_EQ(::truncate(game.File().c_str(), 100 << 20), 0);  // sparse: costs no disk
  game.classic->SetValue(kInMemory);
  game.store->Load();
  EXPECT_EQ(game.classic->Value(), kInMemory);
  EXPECT_FALSE(Files::Exists(game.File()));
  ASSERT_EQ(folder_.FilesStartingWith("save.bin.damaged-").size(), 1u);
  // Only the size is compared, which avoids reading the whole file into memory.
  EXPECT_EQ(std::filesystem::file_size(folder_.File(folder_.FilesStartingWith("save.bin.damaged-")[0])),
            uintmax_t(100 << 20));
}

TEST_F(SaveFileDamageTest, NextSaveAfterDamageWritesAFreshFile) {
  GameRecord game(folder_.Path());
  WriteRaw(game.File(), "junk");
  game.store->Load();
  game.classic->SetValue(5);
  ASSERT_TRUE(game.store->Save(false));
  GameRecord next(folder_.Path());
  next.store->Load();
  EXPECT_EQ(next.classic->Value(), 5);
  // The bad file is still there after a later save and another load, so neither cleans up what was
  // set aside.
  EXPECT_EQ(ReadRaw(folder_.File(folder_.FilesStartingWith("save.bin.damaged-")[0])), "junk");
}

}  // namespace
}  // namespace Hacklands
