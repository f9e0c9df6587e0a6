// A data folder the game cannot keep its files in: one log line says why,
// and a whole session of loads and saves goes on in memory without touching
// the disk or filling the log.
#include <gtest/gtest.h>

#include <filesystem>

#include "Scripts/Hacklands/SliceStats/SliceStats.h"
#include "platform/core/Log.h"
#include "tests/Scripts/Hacklands/Persistence/GameRecord.h"
#include "tests/platform/storage/TempFolder.h"

namespace Hacklands {
namespace {

TEST(UnusableFolder, SessionPlaysOnInMemoryAfterOneLogLine) {
  storage_testing::TempFolder root;
  storage_testing::WriteRaw(root.File("file"), "x");
  std::vector<std::string> storageLines;
  auto previous = platform::core::Log::SetSink([&](std::string_view line) {
    if (line.starts_with("Storage:") || line.starts_with("Persistence:")) storageLines.emplace_back(line);
  });
  {
    persistence_testing::GameRecord game(root.File("file/data"));
    SliceStat& head = game.engine.Assets().Create<SliceStat>("head");
    head.XmlName = "Head";
    SliceStats& stats = game.engine.Assets().Create<SliceStats>("stats");
    stats.Stats = {&head};
    stats.Load();  // once a run, as the main menu does
    for (int session = 0; session < 2; ++session) {
      game.store->Load();
      head.Increase();
      game.classic->SetValue(120 + session);
      game.sound->SetOn(session == 0);
      for (int frame = 0; frame < 600; ++frame) game.engine.RunFrame(1.0 / 60);
      EXPECT_FALSE(stats.Save());
      EXPECT_FALSE(game.store->Save(false));
    }
    EXPECT_EQ(game.classic->Value(), 121);
    EXPECT_EQ(head.AllTimeAmount(), 2);
    EXPECT_EQ(game.storage.Prefs().GetInt("Sound", -1), 0);
  }
  platform::core::Log::SetSink(std::move(previous));
  ASSERT_EQ(storageLines.size(), 1u);
  EXPECT_NE(storageLines[0].find("file/data: Not a directory; playing on without saving"), std::string::npos)
      << storageLines[0];
  EXPECT_EQ(storage_testing::ReadRaw(root.File("file")), "x");
}

}  // namespace
}  // namespace Hacklands
