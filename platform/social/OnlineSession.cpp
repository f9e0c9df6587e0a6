/*
 * Decides the next request to the board server and digests its answer, with unsent games in an
 * SQLite table and the account in a JSON file. A driver calls Queue and Ask, then alternates Next
 * and Answer: Next records the kind of request in step_, and Answer reads it to know what the
 * reply belongs to. A list takes two answers, the top players and then the player's own entry,
 * before TakeFetched gives it out. Failed sets the time before which Next returns nothing. Nothing
 * here locks, so one thread at a time may use a session.
 */
#include "platform/social/OnlineSession.h"

#include <sqlite3.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/BrowserSync.h"
#include "platform/storage/Files.h"

namespace platform::social {

namespace {

using nlohmann::json;

void Note(const std::string& what) { core::Log::Warn("online boards: " + what); }

// A field of an object the server or a file gave, or the empty value when it
// is missing or of another type (the library would throw on those).
std::string TextOf(const json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}
int64_t NumberOf(const json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_number_integer() ? found->get<int64_t>() : 0;
}

json ReadAccount(const std::string& path) {
  const auto text = storage::Files::ReadText(path, 64 << 10);
  // The false makes parse return a discarded value instead of throwing on broken text; like the
  // null for a file that gave no text, it fails the callers' is_object() check.
  return text ? json::parse(*text, nullptr, false) : json();
}

std::vector<OnlineEntry> EntriesOf(const std::string& body) {
  const json list = json::parse(body, nullptr, false);
  std::vector<OnlineEntry> entries;
  if (!list.is_object() || !list.contains("entries") || !list["entries"].is_array()) return entries;
  for (const json& e : list["entries"]) {
    if (e.is_object())
      entries.push_back({NumberOf(e, "rank"), TextOf(e, "name"), NumberOf(e, "score"), TextOf(e, "date")});
  }
  return entries;
}

sqlite3* OpenQueue(const std::string& path) {
  sqlite3* db = nullptr;
  // An empty path keeps the queue in memory. SQLITE_OPEN_NOMUTEX leaves out SQLite's own lock on
  // the connection, so two threads must not use it at once.
  if (sqlite3_open_v2(path.empty() ? ":memory:" : path.c_str(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    Note("cannot open the queue " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
    // SQLite can hand out a handle even when opening fails, so it is closed here too; closing null
    // does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);  // the desktop's own thread may wait: no frame waits with it
  const char* schema =
      "CREATE TABLE IF NOT EXISTS online_queue (id INTEGER PRIMARY KEY, board TEXT NOT NULL, tape BLOB NOT NULL, "
      "queued_at INTEGER NOT NULL)";
  if (sqlite3_exec(db, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    Note(std::string("cannot make the queue: ") + sqlite3_errmsg(db));
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

// The oldest queued game: its id, board and tape.
struct QueuedGame {
  int64_t id = 0;
  std::string board, tape;
};
std::optional<QueuedGame> Oldest(sqlite3* db) {
  sqlite3_stmt* s = nullptr;
  std::optional<QueuedGame> game;
  // A new row's id is one above the largest in the table, so the lowest id has waited longest:
  // with 4 and 5 queued, the next game gets 6 and 4 is sent first.
  if (sqlite3_prepare_v2(db, "SELECT id, board, tape FROM online_queue ORDER BY id LIMIT 1", -1, &s, nullptr) ==
          SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW) {
    const auto* board = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    const auto* tape = static_cast<const char*>(sqlite3_column_blob(s, 2));
    // The text and blob pointers end with the statement, so both are copied before
    // sqlite3_finalize. An empty tape reads as a null pointer with length 0.
    game = QueuedGame{sqlite3_column_int64(s, 0), board ? board : "",
                      std::string(tape ? tape : "", size_t(sqlite3_column_bytes(s, 2)))};
  }
  sqlite3_finalize(s);
  return game;
}

void Dequeue(sqlite3* db, int64_t id) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "DELETE FROM online_queue WHERE id = ?1", -1, &s, nullptr) == SQLITE_OK) {
    sqlite3_bind_int64(s, 1, id);
    sqlite3_step(s);
  }
  sqlite3_finalize(s);
  storage::NoteDataWritten();
}

}  // namespace

std::string OnlineSession::RememberedUrl(const std::string& accountPath) {
  const json saved = ReadAccount(accountPath);
  return saved.is_object() ? TextOf(saved, "url") : std::string();
}

OnlineSession::OnlineSession(OnlineSettings settings) : settings_(std::move(settings)) {
  LoadAccount();
  // When this gives null, Queue does nothing and Queued returns 0, but lists can still be fetched.
  db_ = OpenQueue(settings_.queuePath);
}

OnlineSession::~OnlineSession() { sqlite3_close(db_); }

void OnlineSession::LoadAccount() {
  const json saved = ReadAccount(settings_.accountPath);
  if (!saved.is_object() || TextOf(saved, "url") != settings_.url) return;  // an account of another server
  account_ = Account{TextOf(saved, "url"), TextOf(saved, "player"), TextOf(saved, "token"), TextOf(saved, "name")};
}

void OnlineSession::Queue(const std::string& board, const std::string& tape) {
  if (!db_) return;
  sqlite3_stmt* s = nullptr;
  bool ok = sqlite3_prepare_v2(db_, "INSERT INTO online_queue (board, tape, queued_at) VALUES (?1, ?2, ?3)", -1, &s,
                               nullptr) == SQLITE_OK;
  const auto now =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  // SQLITE_STATIC makes no copy, so board and tape must stay alive and unchanged until the
  // statement is finalized below.
  ok = ok && sqlite3_bind_text(s, 1, board.c_str(), int(board.size()), SQLITE_STATIC) == SQLITE_OK &&
       sqlite3_bind_blob64(s, 2, tape.data(), tape.size(), SQLITE_STATIC) == SQLITE_OK &&
       sqlite3_bind_int64(s, 3, now) == SQLITE_OK && sqlite3_step(s) == SQLITE_DONE;
  if (!ok) Note(std::string("cannot queue a game: ") + sqlite3_errmsg(db_));
  sqlite3_finalize(s);
  storage::NoteDataWritten();
}

void OnlineSession::Ask(const std::string& board) {
  if (std::find(asked_.begin(), asked_.end(), board) == asked_.end()) asked_.push_back(board);
}

int64_t OnlineSession::Queued() const {
  sqlite3_stmt* s = nullptr;
  int64_t n = 0;
  if (db_ && sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM online_queue", -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW) {
    n = sqlite3_column_int64(s, 0);
  }
  sqlite3_finalize(s);
  return n;
}

std::vector<std::pair<std::string, OnlineBoard>> OnlineSession::TakeFetched() {
  std::vector<std::pair<std::string, OnlineBoard>> taken;
  taken.swap(fetched_);
  return taken;
}

std::optional<OnlineRequest> OnlineSession::Next(Clock::time_point now) {
  if (step_ != Step::None || Waiting(now)) return std::nullopt;
  // The second half of a list goes before the queued games, because fetching_ already holds the
  // first half and has room for one list.
  if (aroundDue_) {
    step_ = Step::Around;
    return OnlineRequest{"GET", "/v1/boards/" + asked_.front() + "/around/" + account_.player + "?limit=1", {}, {}, {}};
  }
  const bool work = Queued() > 0 || !asked_.empty();
  if (!work) return std::nullopt;
  // Tested after the check for work, so no player is created on the server until there is
  // something to send or fetch.
  if (account_.token.empty()) {
    step_ = Step::SignIn;
    return OnlineRequest{"POST", "/v1/players", json{{"name", settings_.playerName}}.dump(), "application/json", {}};
  }
  if (const auto game = db_ ? Oldest(db_) : std::nullopt) {
    step_ = Step::Send;
    sending_ = game->id;
    return OnlineRequest{"POST", "/v1/boards/" + game->board + "/games", game->tape, "application/octet-stream",
                         account_.token};
  }
  if (asked_.empty()) {  // games counted and none read: the database is busy, try later
    Failed(now);
    return std::nullopt;
  }
  step_ = Step::Top;
  return OnlineRequest{"GET", "/v1/boards/" + asked_.front() + "/top?limit=10", {}, {}, {}};
}

void OnlineSession::Answer(const OnlineAnswer& answer, Clock::time_point now) {
  const Step step = std::exchange(step_, Step::None);
  // The server works when it answers, unless it says it is busy or failing.
  const bool works = answer.status != 0 && answer.status != 429 && answer.status < 500;
  reachable_ = works;
  switch (step) {
    case Step::None:
      return;
    case Step::SignIn:
      if (answer.status == 201) return SignedIn(answer.body, now);
      if (works) Note("signing in failed: " + std::to_string(answer.status) + " " + answer.body);
      return Failed(now);
    case Step::Send:
      if (answer.status == 401) {
        account_.token.clear();  // the server forgot the player: sign in anew
        return Failed(now);
      }
      // These four answers end the game's stay in the queue. A refused game has to go as well,
      // since Oldest would keep picking it and the games behind it would wait. Another status,
      // such as 500, keeps the row for a retry.
      if (answer.status == 202 || answer.status == 400 || answer.status == 404 || answer.status == 413) {
        if (answer.status != 202) Note("the server refused a game: " + answer.body);
        Dequeue(db_, sending_);
        wait_ = 0;
        return;
      }
      return Failed(now);
    case Step::Top:
      if (answer.status != 200) return Failed(now);
      fetching_ = OnlineBoard{EntriesOf(answer.body), std::nullopt};
      aroundDue_ = true;  // the player's own rank follows at once
      return;
    case Step::Around: {
      aroundDue_ = false;
      // No entry of the player's own is no failure: the list stands without it.
      if (answer.status == 200) {
        auto mine = EntriesOf(answer.body);
        if (!mine.empty()) fetching_.mine = mine.front();
      }
      fetched_.emplace_back(asked_.front(), std::move(fetching_));
      // The board leaves asked_ here and not when its top list came, since the request for the
      // player's own entry is built from asked_.front().
      asked_.erase(asked_.begin());
      wait_ = 0;
      return;
    }
  }
}

void OnlineSession::SignedIn(const std::string& body, Clock::time_point now) {
  const json made = json::parse(body, nullptr, false);
  // An empty token would make Next sign in again at once, so this counts as a failure and brings a
  // wait.
  if (!made.is_object() || TextOf(made, "token").empty()) return Failed(now);
  // Set before the file is written, so a failed write does not undo the sign-in. The url comes
  // from the settings, which is what LoadAccount compares at the next start.
  account_ = Account{settings_.url, TextOf(made, "id"), TextOf(made, "token"), TextOf(made, "name")};
  wait_ = 0;
  const std::string text =
      json{{"url", account_.url}, {"player", account_.player}, {"token", account_.token}, {"name", account_.name}}.dump(
          2);
  std::string error;
  if (!storage::Files::ReplaceSecret(settings_.accountPath,
                                     {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error)) {
    Note(error + " (signed in for this run only)");
  }
}

void OnlineSession::Failed(Clock::time_point now) {
  // Failures in a row wait 1, 2, 4 and so on up to 256 seconds; the tenth would wait 512 and is
  // cut to 300. The inner max lifts the first wait from 0 to 1.
  wait_ = std::min(kLongestWaitSeconds, std::max(1.0, wait_ * 2));
  retryAt_ = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait_));
}

}  // namespace platform::social
