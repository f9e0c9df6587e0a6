/*
 * Runs the board's HTTP API end to end over loopback, with a real server and client, an SQLite
 * file in a temporary folder and workers that judge games in the background. A game goes in by
 * POST and is usually answered 202 while still pending; a worker's verdict settles it later, so
 * tests poll through Settled before they look at a state, score or reason. The fixture is built
 * anew for each test, so players, games and spent bursts do not carry over from one test to the
 * next.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/social/GameSubmission.h"
#include "server/board/BoardApi.h"
#include "server/board/Listener.h"
#include "server/board/Schema.h"
#include "server/board/Secrets.h"
#include "server/board/VerifyWorkers.h"

namespace board {
namespace {

using nlohmann::json;

// The score is written twice: into the game's head as the claim, and as the tape's last byte,
// where the fixture's verifier reads it. Tape(100, 'A') thus claims 65 and is judged 65.
std::string Tape(uint32_t frames, char score, const std::string& build = "test") {
  std::string tape = "HKLTAPE3" + std::string(8, '\1') + std::string("\x1c\x02\xc0\x03", 4);
  // The shift binds tighter than the mask, so each turn takes one byte, lowest first: 1001 frames
  // become E9 03 00 00.
  for (int i = 0; i < 4; ++i) tape += char(frames >> (8 * i) & 0xff);
  return platform::social::WriteGameSubmissionHead({score, "HKLDX_CLASSIC", build}) + tape + score;
}

// A whole server on a free port of 127.0.0.1, with an SQLite file and a
// verifier that takes a tape's last byte as both the claimed and the replayed
// score, except 'X', claimed 100 but replayed 1.
class BoardApiTest : public testing::Test {
 protected:
  // The order matters: the tables exist before the workers and the API use the pool, the routes
  // are installed before the server listens, and the client comes last because it needs the port.
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("board-api-" + RandomHex(6));
    std::filesystem::create_directories(folder_);
    pool_ = std::make_unique<ConnectionPool>((folder_ / "board.sqlite").string());
    Migrate(*pool_->Borrow());
    // The tests below lean on these numbers: a 5000-byte body is over the 4096, a tape of 1001
    // frames is one over the 1000, and the rate test spends bursts of exactly 6 games and 4
    // players.
    settings_.maxTapeBytes = 4096;
    settings_.maxTapeFrames = 1000;
    settings_.submissionBurst = 6;
    settings_.playerBurst = 4;
    settings_.build = "test";
    settings_.alsoVerifiable = {"web"};
    VerifySettings verify{2, 60000, 50, "test"};
    workers_ = std::make_unique<VerifyWorkers>(
        *pool_,
        [](const ClaimedGame& game) -> std::optional<Verdict> {
          const char last = game.tape.back();
          if (last == 'X') return Verdict{false, 0, 100, "the claimed score 100 is not the replay's 1"};
          return Verdict{true, last, last, {}};
        },
        verify);
    // The callback reads workers_ when it is called, so the workers must be made before a request
    // can arrive.
    api_ = std::make_unique<BoardApi>(*pool_, settings_, [this] { workers_->Wake(); });
    api_->Install(server_);
    // Port 0 lets the system pick a free one, so runs side by side do not collide; the port is
    // known before the server starts to listen.
    port_ = Bind(server_, "127.0.0.1", 0).port;
    workers_->Start();
    // listen_after_bind blocks until the server is stopped, hence the thread. The loop below waits
    // for it, so that neither a request nor TearDown can outrun the start.
    listener_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
  }
  // Stopping the server lets the listener's join return. The workers stop once no request can wake
  // them, and the folder goes after both.
  void TearDown() override {
    server_.stop();
    listener_.join();
    workers_->Stop();
    std::filesystem::remove_all(folder_);
  }

  json NewPlayer(const std::string& name) {
    auto response = client_->Post("/v1/players", json{{"name", name}}.dump(), "application/json");
    EXPECT_EQ(response->status, 201);
    return json::parse(response->body);
  }
  // Hands back the raw result, so that a test can expect a refusal (401, 404, 413, 429) as well as
  // a 202.
  httplib::Result Submit(const json& player, const std::string& board, const std::string& tape) {
    return client_->Post("/v1/boards/" + board + "/games",
                         {{"Authorization", "Bearer " + player["token"].get<std::string>()}}, tape,
                         "application/octet-stream");
  }
  // Asks up to 400 times, 10 ms apart, so it gives a verdict at least four seconds. A game still
  // pending then yields a null JSON, which equals no expected state.
  json Settled(const std::string& submission) {
    for (int i = 0; i < 400; ++i) {
      auto response = client_->Get("/v1/submissions/" + submission);
      const json state = json::parse(response->body);
      if (state["state"] != "pending") return state;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }

  std::filesystem::path folder_;
  ApiSettings settings_;
  // Members are destroyed in reverse order, so the server, the API and the workers go before the
  // pool that the latter two were built on.
  std::unique_ptr<ConnectionPool> pool_;
  std::unique_ptr<VerifyWorkers> workers_;
  std::unique_ptr<BoardApi> api_;
  httplib::Server server_;
  int port_ = 0;
  std::thread listener_;
  std::unique_ptr<httplib::Client> client_;
};

TEST_F(BoardApiTest, VerifiesSubmittedGamesAndListsTheBest) {
  const json ann = NewPlayer("Ann"), bob = NewPlayer("Bob");
  std::vector<std::string> ids;
  // As scores the letters are their character codes: Ann has 65 and then 35 ('#'), Bob has 66.
  // Three games therefore make two entries, Bob's before Ann's.
  for (const auto& [player, score] : {std::pair{ann, 'A'}, {bob, 'B'}, {ann, '#'}}) {
    auto response = Submit(player, "HKLDX_CLASSIC", Tape(100, score));
    ASSERT_EQ(response->status, 202) << response->body;
    ids.push_back(json::parse(response->body)["submission"]);
  }
  // Ann's worse game is verified as well; being below her best keeps it off the list but does not
  // reject it.
  for (const std::string& id : ids) EXPECT_EQ(Settled(id)["state"], "verified");
  EXPECT_EQ(Settled(ids[0])["score"], 'A');
  const json top = json::parse(client_->Get("/v1/boards/HKLDX_CLASSIC/top?limit=5")->body);
  ASSERT_EQ(top["entries"].size(), 2u) << top.dump();
  EXPECT_EQ(top["entries"][0]["name"], "Bob");
  EXPECT_EQ(top["entries"][1]["score"], 'A') << "a worse game changes nothing";
  const json around =
      json::parse(client_->Get("/v1/boards/HKLDX_CLASSIC/around/" + ann["id"].get<std::string>() + "?limit=1")->body);
  EXPECT_EQ(around["entries"][0]["rank"], 2);
  // The tape of a board entry is there for anyone to replay.
  const std::string entry = top["entries"][0]["submission"];
  // What comes back is the whole submission, the game's head included, not just the tape behind
  // it.
  EXPECT_EQ(client_->Get("/v1/submissions/" + entry + "/tape")->body, Tape(100, 'B'));
}

TEST_F(BoardApiTest, RejectsWithAReason) {
  const json ann = NewPlayer("Ann");
  const std::string higher = json::parse(Submit(ann, "HKLDX_CLASSIC", Tape(100, 'X'))->body)["submission"];
  EXPECT_EQ(Settled(higher)["reason"], "the claimed score 100 is not the replay's 1");
  // Twelve bytes end before the score is complete. The game is still taken with 202, and the
  // refusal shows as the submission's state and reason.
  auto cut = Submit(ann, "HKLDX_CLASSIC", Tape(100, 'A').substr(0, 12));
  ASSERT_EQ(cut->status, 202);
  const json state = Settled(json::parse(cut->body)["submission"]);
  EXPECT_EQ(state["state"], "rejected");
  EXPECT_EQ(state["reason"], "the recorded game is cut short (score)");
  const json longer = Settled(json::parse(Submit(ann, "HKLDX_CLASSIC", Tape(1001, 'A'))->body)["submission"]);
  EXPECT_EQ(longer["state"], "rejected");
}

TEST_F(BoardApiTest, ReplaysTheDeclaredBuildsAndRejectsOthersAtOnce) {
  const json ann = NewPlayer("Ann");
  const json declared = json::parse(Submit(ann, "HKLDX_CLASSIC", Tape(100, 'A', "web"))->body);
  EXPECT_EQ(Settled(declared["submission"])["state"], "verified") << "a declared build's games are replayed";
  // "web2" begins with the declared "web", so a build has to match as a whole. The POST's own
  // answer already says rejected, yet the submission is kept and can be asked for its reason.
  const json other = json::parse(Submit(ann, "HKLDX_CLASSIC", Tape(100, 'A', "web2"))->body);
  EXPECT_EQ(other["state"], "rejected") << "nothing is replayed on a build the server cannot verify";
  EXPECT_EQ(Settled(other["submission"])["reason"], "build not verifiable");
  // A browser page may call the board: its preflight is answered.
  const auto preflight =
      client_->Options("/v1/boards/HKLDX_CLASSIC/games", {{"Origin", "https://play.example.org"},
                                                          {"Access-Control-Request-Method", "POST"},
                                                          {"Access-Control-Request-Headers", "authorization"}});
  ASSERT_TRUE(preflight);
  EXPECT_EQ(preflight->status, 204);
  EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), "*");
}

TEST_F(BoardApiTest, RefusesBadRequests) {
  const json ann = NewPlayer("Ann");
  json nobody = ann;
  // A well-formed token of 64 hex digits that belongs to nobody, so the 401 comes from looking it
  // up and not from its shape.
  nobody["token"] = std::string(64, 'f');
  // The requests are sent in order while the table is built, before the loop checks them. With
  // Ann's own sign-up they make three posts to /players and four of games, within the bursts of 4
  // and 6; a few more rows could turn an expected status into 429.
  const struct {
    httplib::Result response;
    int status;
  } cases[] = {
      {client_->Post("/v1/players", R"({"name": "\u202e"})", "application/json"), 400},
      {client_->Post("/v1/players", "not json", "application/json"), 400},
      {Submit(nobody, "HKLDX_CLASSIC", Tape(10, 'A')), 401},
      {client_->Post("/v1/boards/HKLDX_CLASSIC/games", Tape(10, 'A'), "application/octet-stream"), 401},
      {Submit(ann, "HKLDX_NONE", Tape(10, 'A')), 404},
      {Submit(ann, "HKLDX_CLASSIC", std::string(5000, 'x')), 413},
      {client_->Get("/v1/boards/HKLDX_CLASSIC/top?limit=0"), 400},
      {client_->Get("/v1/boards/HKLDX_CLASSIC/top?limit=1000"), 400},
      {client_->Get("/v1/boards/HKLDX_CLASSIC/around/" + ann["id"].get<std::string>()), 404},
      {client_->Get("/v1/submissions/" + std::string(32, '0')), 404},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.response);
    EXPECT_EQ(c.response->status, c.status) << c.response->body;
  }
}

TEST_F(BoardApiTest, LimitsTheRateOfNewPlayersAndOfEachPlayersGames) {
  const json ann = NewPlayer("Ann");
  // Ann has used one of the burst of four, these three use up the rest, and the next post is the
  // fifth.
  for (int i = 1; i < 4; ++i) NewPlayer("P");
  EXPECT_EQ(client_->Post("/v1/players", R"({"name": "P"})", "application/json")->status, 429)
      << "an address makes at most its burst of players at once";
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Submit(ann, "HKLDX_CLASSIC", Tape(10, 'A'))->status, 202);
  EXPECT_EQ(Submit(ann, "HKLDX_CLASSIC", Tape(10, 'A'))->status, 429);
}

}  // namespace
}  // namespace board
