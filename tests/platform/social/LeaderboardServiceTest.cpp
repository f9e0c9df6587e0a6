#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/social/LeaderboardService.h"

namespace platform::social {
namespace {

namespace fs = std::filesystem;

class LeaderboardServiceTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("hacklands-lb-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Db() const { return (dir_ / "leaderboards.db").string(); }
  // Runs the callbacks queued so far, as the next frame would.
  static void NextFrame(LeaderboardService& s) {
    scene::Engine engine;
    s.OnFrameStart(engine);
  }
  fs::path dir_;
};

TEST_F(LeaderboardServiceTest, ReportsNeedASignedInPlayerAndAnswerNextFrame) {
  LeaderboardService service(Db());
  EXPECT_FALSE(service.IsSignedIn());
  int answers = 0;
  bool last = true;
  service.ReportScore(100, "HKLDX_CLASSIC", [&](bool ok) { ++answers, last = ok; });
  EXPECT_EQ(answers, 0);
  NextFrame(service);
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(last);
  service.SignIn([&](bool ok) { ++answers, last = ok; });
  NextFrame(service);
  EXPECT_TRUE(last);
  EXPECT_TRUE(service.IsSignedIn());
  service.ReportScore(100, "HKLDX_CLASSIC", [&](bool ok) { last = ok; });
  NextFrame(service);
  EXPECT_TRUE(last);
}

TEST_F(LeaderboardServiceTest, KeepsEveryScorePerBoardAcrossRuns) {
  {
    LeaderboardService service(Db());
    service.SignIn({});
    for (int64_t s : {300, 1200, 700, 1200}) service.ReportScore(s, "HKLDX_CLASSIC", {});
    service.ReportScore(50, "HKLDX_CLOWN", {});
  }
  LeaderboardService again(Db());
  EXPECT_TRUE(again.IsSignedIn());
  const auto best = again.Best("HKLDX_CLASSIC", 3);
  ASSERT_EQ(best.size(), 3u);
  EXPECT_EQ(best[0].score, 1200);
  EXPECT_EQ(best[1].score, 1200);
  EXPECT_EQ(best[2].score, 700);
  EXPECT_LE(best[0].unixMillis, best[1].unixMillis);
  EXPECT_EQ(again.Best("HKLDX_CLOWN", 10).size(), 1u);
  EXPECT_TRUE(again.Best("unknown", 10).empty());
}

TEST_F(LeaderboardServiceTest, ADamagedDatabaseIsKeptAsideAndRecreated) {
  {
    std::ofstream garbage(Db(), std::ios::binary);
    for (int i = 0; i < 4096; ++i) garbage.put(char(i * 31));
  }
  LeaderboardService service(Db());
  EXPECT_TRUE(service.IsOpen());
  EXPECT_FALSE(service.IsSignedIn());
  int kept = 0;
  for (const auto& e : fs::directory_iterator(dir_))
    kept += e.path().filename().string().find(".damaged-") != std::string::npos;
  EXPECT_EQ(kept, 1);
  service.SignIn({});
  service.ReportScore(5, "HKLDX_CLOWN", {});
  EXPECT_EQ(service.Best("HKLDX_CLOWN", 1).at(0).score, 5);
}

TEST_F(LeaderboardServiceTest, AnUnopenableDatabaseFailsQuietly) {
  LeaderboardService service((dir_ / "missing-folder" / "db").string());
  EXPECT_FALSE(service.IsOpen());
  bool answer = true;
  service.SignIn([&](bool ok) { answer = ok; });
  NextFrame(service);
  EXPECT_FALSE(answer);
  EXPECT_TRUE(service.Best("HKLDX_CLASSIC", 5).empty());
}

}  // namespace
}  // namespace platform::social
