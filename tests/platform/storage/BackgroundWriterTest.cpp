/*
 * Tests BackgroundWriter, which queues file snapshots and later tells each listener how its write
 * went. Some tests swap in a write function that blocks, which fixes what is in progress and what
 * is queued; others write real files in a temporary folder. Listeners run on the calling thread,
 * from Flush or Report in background mode and within Write in inline mode.
 */
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/BackgroundWriter.h"
#include "tests/platform/storage/TempFolder.h"

namespace platform::storage {
namespace {

using storage_testing::ReadRaw;
using storage_testing::TempFolder;

std::vector<uint8_t> BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// Writes nothing to disk: notes each write as "path=bytes" and holds the
// first one until released, so that the test can queue behind a write in progress.
struct HeldWrites {
  std::promise<void> firstStarted, release;
  // Must be declared after `release`, since its initializer takes the future from it.
  std::shared_future<void> released = release.get_future().share();
  std::mutex mutex;
  std::vector<std::string> done;

  BackgroundWriter::WriteFile Function() {
    // The lambda keeps a pointer to this object, so the HeldWrites must be declared before the
    // writer and outlive it.
    return [this](const std::string& path, std::span<const uint8_t> bytes, Backup, std::string&) {
      bool first = false;
      {
        std::lock_guard lock(mutex);
        // Read before the push, so only the first write sees an empty list; a second set_value on
        // the promise would throw.
        first = done.empty();
        done.push_back(path + "=" + std::string(bytes.begin(), bytes.end()));
      }
      if (first) {
        firstStarted.set_value();
        released.wait();
      }
      return true;
    };
  }
};

TEST(BackgroundWriter, ANewerSnapshotReplacesAQueuedOneButNeverOvertakesTheOneInProgress) {
  HeldWrites writes;
  BackgroundWriter writer(BackgroundWriter::Mode::Background, writes.Function());
  std::vector<std::string> heard;
  const auto listener = [&heard](std::string name) {
    // The name is copied because the callback runs after this function has returned.
    return [&heard, name](bool ok, const std::string&) { heard.push_back(name + (ok ? " ok" : " failed")); };
  };
  writer.Write("a", BytesOf("1"), Backup::Keep, listener("a1"));
  // Without this wait a1 might still be queued, and a2 would replace it instead of lining up
  // behind it.
  writes.firstStarted.get_future().wait();
  writer.Write("a", BytesOf("2"), Backup::Keep, listener("a2"));
  writer.Write("b", BytesOf("1"), Backup::Keep, listener("b1"));
  writer.Write("a", BytesOf("3"), Backup::Keep, listener("a3"));
  EXPECT_EQ(writer.Pending(), 3u);  // a1 in progress, a3 in a2's place, b1
  // Has to come before Flush, which would otherwise wait forever for the held write.
  writes.release.set_value();
  writer.Flush();
  EXPECT_EQ(writer.Pending(), 0u);
  EXPECT_EQ(writes.done, (std::vector<std::string>{"a=1", "a=3", "b=1"}));
  // a2's bytes were never written, but the write that replaced them tells it.
  EXPECT_EQ(heard, (std::vector<std::string>{"a1 ok", "a2 ok", "a3 ok", "b1 ok"}));
}

TEST(BackgroundWriter, OutcomesAreToldOnTheCallersThreadOnlyWhenReported) {
  HeldWrites writes;
  BackgroundWriter writer(BackgroundWriter::Mode::Background, writes.Function());
  std::vector<std::thread::id> heardOn;
  writer.Write("a", BytesOf("1"), Backup::Keep,
               [&heardOn](bool, const std::string&) { heardOn.push_back(std::this_thread::get_id()); });
  writes.firstStarted.get_future().wait();
  writer.Report();
  EXPECT_TRUE(heardOn.empty());  // still in progress
  writes.release.set_value();
  // Flush tells the outcomes too, so no further Report is needed.
  writer.Flush();
  EXPECT_EQ(heardOn, std::vector<std::thread::id>{std::this_thread::get_id()});
}

TEST(BackgroundWriter, FailuresReachTheirListenerOrElseTheLog) {
  TempFolder folder;
  std::vector<std::string> log;
  auto previous = core::Log::SetSink([&log](std::string_view line) { log.emplace_back(line); });
  // The parent folders do not exist, so both writes fail.
  const std::string unreachable = folder.File("no/such/folder/save.bin");
  for (const auto mode : {BackgroundWriter::Mode::Background, BackgroundWriter::Mode::Inline}) {
    log.clear();
    BackgroundWriter writer(mode);
    std::string error = "not told";
    writer.Write(unreachable, BytesOf("x"), Backup::Keep,
                 [&error](bool ok, const std::string& why) { error = ok ? "ok" : why; });
    writer.Write(unreachable + "2", BytesOf("x"), Backup::Keep);
    writer.Flush();
    EXPECT_NE(error.find("cannot write " + unreachable), std::string::npos) << error;
    // One line only: the failure told to a listener is not logged as well.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("cannot write " + unreachable + "2"), std::string::npos) << log[0];
  }
  // The sink refers to the local `log`, so it must be replaced before the test returns.
  core::Log::SetSink(std::move(previous));
}

// Writes still queued when the writer goes (the program ends) are finished first.
TEST(BackgroundWriter, EveryQueuedWriteIsOnDiskOnceTheWriterIsGone) {
  TempFolder folder;
  {
    BackgroundWriter writer;
    for (int i = 0; i < 20; ++i)
      writer.Write(folder.File("file" + std::to_string(i % 4)), BytesOf(std::to_string(i)), Backup::Keep);
  }
  // The last four writes, 16 to 19, went to file0 to file3, so each file must hold its newest
  // value.
  for (int i = 16; i < 20; ++i) EXPECT_EQ(ReadRaw(folder.File("file" + std::to_string(i % 4))), std::to_string(i));
  EXPECT_TRUE(folder.FilesStartingWith("file0.tmp-").empty());
}

// Without threads the write is done, and told, before Write returns.
TEST(BackgroundWriter, InlineWritesAtOnce) {
  TempFolder folder;
  BackgroundWriter writer(BackgroundWriter::Mode::Inline);
  bool told = false;
  writer.Write(folder.File("save.bin"), BytesOf("now"), Backup::Keep,
               [&told](bool ok, const std::string&) { told = ok; });
  // Checked without Flush or Report, since inline mode tells the outcome within Write.
  EXPECT_TRUE(told);
  EXPECT_EQ(ReadRaw(folder.File("save.bin")), "now");
}

}  // namespace
}  // namespace platform::storage
