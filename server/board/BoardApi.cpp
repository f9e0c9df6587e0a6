/*
 * Serves the score board over HTTP: new players, submitted games, their states and tapes, and
 * ranked lists. Install registers the routes. All but the health route go through guarded, which
 * applies the address's rate, borrows a connection and hands the handler a BoardStore on it. A
 * submitted game has just its head checked here; it is then stored and announced through
 * submitted_, and the client asks for its state by id.
 */
#include "server/board/BoardApi.h"

#include <httplib.h>

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>

#include "server/board/BoardStore.h"
#include "server/board/CrossOrigin.h"
#include "server/board/Requests.h"
#include "server/board/VerifyWorkers.h"

namespace board {

namespace {

using nlohmann::json;

void Reply(httplib::Response& response, int status, const json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json");
}

void Fail(httplib::Response& response, int status, const std::string& why) {
  Reply(response, status, {{"error", why}});
}

json ToJson(const BoardEntry& entry) {
  return {{"rank", entry.rank},   {"player", entry.playerId},          {"name", entry.name},
          {"score", entry.score}, {"date", IsoDate(entry.achievedAt)}, {"submission", entry.submissionId}};
}

json ToJson(const std::vector<BoardEntry>& entries, const std::string& board) {
  // Starting from json::array() makes an empty board answer with [] and not null.
  json list = json::array();
  for (const BoardEntry& entry : entries) list.push_back(ToJson(entry));
  return {{"board", board}, {"entries", list}};
}

}  // namespace

std::string IsoDate(int64_t ms) {
  // The milliseconds are dropped: 1500 gives 1970-01-01T00:00:01Z. gmtime_r fills a local tm,
  // which keeps concurrent requests apart.
  const std::time_t seconds = std::time_t(ms / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::set<std::string> ApiSettings::VerifiableBuilds() const {
  std::set<std::string> builds = alsoVerifiable;
  builds.insert(build);
  return builds;
}

// The argument is moved into settings_ and the other members read settings_, so it must stay
// declared before them. The per-minute limits are divided by 60 into rates per second.
BoardApi::BoardApi(ConnectionPool& pool, ApiSettings settings, std::function<void()> submitted)
    : pool_(pool),
      settings_(std::move(settings)),
      verifiable_(settings_.VerifiableBuilds()),
      submitted_(std::move(submitted)),
      perAddress_(settings_.requestsPerSecond, settings_.requestBurst),
      perPlayer_(settings_.submissionsPerMinute / 60, settings_.submissionBurst),
      newPlayers_(settings_.playersPerMinute / 60, settings_.playerBurst) {}

void BoardApi::Install(httplib::Server& server) {
  // httplib refuses longer bodies itself, so the tape limit holds for all routes.
  server.set_payload_max_length(settings_.maxTapeBytes);
  CrossOrigin(settings_.allowedOrigins).Install(server);

  // Every request: the address's rate first; a database failure is the server's, not the client's.
  const auto guarded = [this](auto handler) {
    return [this, handler](const httplib::Request& request, httplib::Response& response) {
      // Checked before a connection is borrowed, so a refused request takes nothing from the pool.
      if (!perAddress_.Allow(request.remote_addr)) return Fail(response, 429, "too many requests; slow down");
      try {
        auto connection = pool_.Borrow();  // a database that cannot be reached throws here
        try {
          BoardStore store(*connection);
          handler(request, response, store);
        } catch (const DatabaseError&) {
          // The connection goes out of scope as the exception leaves, so it has to be discarded
          // before the rethrow. A failing Borrow skips this and goes straight to the outer catch.
          connection.Discard();
          throw;
        }
      } catch (const DatabaseError& e) {
        std::fprintf(stderr, "hacklands-board: %s\n", e.what());
        Fail(response, 503, "the board's database is unavailable; try again");
      }
    };
  };
  // Captured by value in the handlers, which run after Install has returned.
  const auto knownBoard = [this](const std::string& board) { return settings_.boards.count(board) != 0; };
  // A list's board and length, checked; nothing when either is wrong (the answer then says which).
  const auto listAsked = [knownBoard](const httplib::Request& request,
                                      httplib::Response& response) -> std::optional<std::pair<std::string, int64_t>> {
    const std::string board = request.matches[1];
    if (!knownBoard(board)) {
      Fail(response, 404, "no board " + board);
      return std::nullopt;
    }
    const auto limit = ParseLimit(request.get_param_value("limit"));
    if (!limit) {
      Fail(response, 400, "limit must be 1 to " + std::to_string(kMaxListLimit));
      return std::nullopt;
    }
    return std::pair{board, *limit};
  };

  server.Post("/v1/players",
              guarded([this](const httplib::Request& request, httplib::Response& response, BoardStore& store) {
                std::string why;
                const auto name = ParseNewPlayer(request.body, why);
                if (!name) return Fail(response, 400, why);
                // Counted after the name is checked, so a malformed body uses up none of the
                // new-player allowance.
                if (!newPlayers_.Allow(request.remote_addr))
                  return Fail(response, 429, "too many new players; slow down");
                const NewPlayer player = store.CreatePlayer(*name, NowMs());
                // The token goes out in this answer and in no other route's, so the client must
                // keep it to submit games.
                Reply(response, 201, {{"id", player.id}, {"name", player.name}, {"token", player.token}});
              }));

  server.Post(
      R"(/v1/boards/([A-Z0-9_]{1,40})/games)",
      guarded([this, knownBoard](const httplib::Request& request, httplib::Response& response, BoardStore& store) {
        const std::string board = request.matches[1];
        if (!knownBoard(board)) return Fail(response, 404, "no board " + board);
        const auto token = ParseBearer(request.get_header_value("Authorization"));
        // A missing token skips the lookup and gives the same 401 as an unknown one.
        const auto player = token ? store.PlayerOfToken(*token) : std::nullopt;
        if (!player) return Fail(response, 401, "sign in first: the token is missing or unknown");
        // Limited by player, so it has to follow the token lookup; players sharing an address
        // don't use up each other's share of this limit.
        if (!perPlayer_.Allow(*player)) return Fail(response, 429, "too many games at once; slow down");
        // A game this server cannot replay is judged at once, without guessing.
        std::string why;
        // From here why decides: empty means the game is queued, so ReadTapeHead must fill it
        // whenever it returns nothing. The build is compared only for a head that was read.
        const auto head = ReadTapeHead(request.body, settings_.maxTapeFrames, why);
        if (head && !verifiable_.contains(head->build)) why = kBuildNotVerifiable;
        const bool queued = why.empty();
        // Rejected games are handed to the store too, with their reason, and get an id like the
        // queued ones.
        const std::string id = store.AddSubmission(*player, board, request.body, NowMs(), why);
        // Signalled after storing, so the submission is there to be found; a game already rejected
        // signals nothing.
        if (queued) submitted_();
        Reply(response, 202, {{"submission", id}, {"state", queued ? kPending : kRejected}});
      }));

  server.Get(R"(/v1/submissions/([0-9a-f]{32}))",
             guarded([](const httplib::Request& request, httplib::Response& response, BoardStore& store) {
               const auto found = store.FindSubmission(request.matches[1]);
               if (!found) return Fail(response, 404, "no such submission");
               json body = {{"submission", found->id},
                            {"board", found->board},
                            {"player", found->playerId},
                            {"state", found->state},
                            {"submitted", IsoDate(found->createdAt)}};
               // A score is sent once verified and a reason once rejected, so a pending submission
               // carries neither field.
               if (found->state == kVerified) body["score"] = found->score;
               if (found->state == kRejected) body["reason"] = found->reason;
               Reply(response, 200, body);
             }));

  server.Get(R"(/v1/submissions/([0-9a-f]{32})/tape)",
             guarded([](const httplib::Request& request, httplib::Response& response, BoardStore& store) {
               const auto tape = store.TapeOf(request.matches[1]);
               if (!tape) return Fail(response, 404, "no such submission");
               response.set_content(*tape, "application/octet-stream");
             }));

  server.Get(R"(/v1/boards/([A-Z0-9_]{1,40})/top)",
             guarded([listAsked](const httplib::Request& request, httplib::Response& response, BoardStore& store) {
               const auto list = listAsked(request, response);
               // listAsked has already written the error answer.
               if (!list) return;
               const auto& [board, limit] = *list;
               Reply(response, 200, ToJson(store.Top(board, limit), board));
             }));

  server.Get(R"(/v1/boards/([A-Z0-9_]{1,40})/around/([0-9a-f]{32}))",
             guarded([listAsked](const httplib::Request& request, httplib::Response& response, BoardStore& store) {
               const auto list = listAsked(request, response);
               if (!list) return;
               const auto& [board, limit] = *list;
               const auto entries = store.Around(board, request.matches[2], limit);
               // Unlike the top list, an empty result is an error here: the player has no place on
               // the board to list around.
               if (entries.empty()) return Fail(response, 404, "the player has no verified score on " + board);
               Reply(response, 200, ToJson(entries, board));
             }));

  // Not guarded: it needs no database and counts against no rate, so it can answer while the
  // database is down.
  server.Get("/v1/health", [this](const httplib::Request&, httplib::Response& response) {
    Reply(response, 200, {{"ok", true}, {"build", settings_.build}});
  });
}

}  // namespace board
