#include "platform/social/OnlineBoards.h"

#include <sqlite3.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

#ifndef __EMSCRIPTEN__
#include <httplib.h>
#endif

namespace platform::social {

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

void Note(const std::string& what) { core::Log::Warn("online boards: " + what); }

// A field of an object the server or a file gave, or the empty value when it
// is missing or of another type (the library would throw on those).
std::string TextOf(const json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}
[[maybe_unused]] int64_t NumberOf(const json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_number_integer() ? found->get<int64_t>() : 0;
}

#ifndef __EMSCRIPTEN__
constexpr double kLongestWaitSeconds = 300;

// A client for one request: short timeouts, so that stopping never waits long.
httplib::Client ClientFor(const std::string& url) {
  httplib::Client client(url);
  client.set_connection_timeout(2);
  client.set_read_timeout(5);
  client.set_write_timeout(5);
  return client;
}

OnlineEntry EntryOf(const json& e) {
  OnlineEntry entry;
  entry.rank = NumberOf(e, "rank");
  entry.name = TextOf(e, "name");
  entry.score = NumberOf(e, "score");
  entry.date = TextOf(e, "date");
  return entry;
}

std::vector<OnlineEntry> EntriesOf(const std::string& body) {
  const json list = json::parse(body, nullptr, false);
  std::vector<OnlineEntry> entries;
  if (!list.is_object() || !list.contains("entries") || !list["entries"].is_array()) return entries;
  for (const json& e : list["entries"]) {
    if (e.is_object()) entries.push_back(EntryOf(e));
  }
  return entries;
}

sqlite3* OpenQueue(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.empty() ? ":memory:" : path.c_str(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    Note("cannot open the queue " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);  // this thread may wait: no frame waits with it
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

int64_t CountQueued(sqlite3* db) {
  sqlite3_stmt* s = nullptr;
  int64_t n = 0;
  if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM online_queue", -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW) {
    n = sqlite3_column_int64(s, 0);
  }
  sqlite3_finalize(s);
  return n;
}

bool Enqueue(sqlite3* db, const std::string& board, const std::string& tape) {
  sqlite3_stmt* s = nullptr;
  bool ok = sqlite3_prepare_v2(db, "INSERT INTO online_queue (board, tape, queued_at) VALUES (?1, ?2, ?3)", -1, &s,
                               nullptr) == SQLITE_OK;
  const auto now =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  ok = ok && sqlite3_bind_text(s, 1, board.c_str(), int(board.size()), SQLITE_STATIC) == SQLITE_OK &&
       sqlite3_bind_blob64(s, 2, tape.data(), tape.size(), SQLITE_STATIC) == SQLITE_OK &&
       sqlite3_bind_int64(s, 3, now) == SQLITE_OK && sqlite3_step(s) == SQLITE_DONE;
  if (!ok) Note(std::string("cannot queue a game: ") + sqlite3_errmsg(db));
  sqlite3_finalize(s);
  return ok;
}

void Dequeue(sqlite3* db, int64_t id) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "DELETE FROM online_queue WHERE id = ?1", -1, &s, nullptr) == SQLITE_OK) {
    sqlite3_bind_int64(s, 1, id);
    sqlite3_step(s);
  }
  sqlite3_finalize(s);
}
#endif

}  // namespace

OnlineBoards::OnlineBoards(OnlineSettings settings) : settings_(std::move(settings)) {
#ifndef __EMSCRIPTEN__
  if (!Enabled()) return;
  LoadAccount();
  status_ = Status::Connecting;
  busy_ = true;  // until the thread has looked at what an earlier run queued
  thread_ = std::thread([this] { Run(); });
#else
  if (Enabled()) Note("the browser build keeps its leaderboards on this device");
  settings_.url.clear();
#endif
}

OnlineBoards::~OnlineBoards() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

OnlineBoards::Status OnlineBoards::GetStatus() const {
  std::lock_guard lock(mutex_);
  return status_;
}

void OnlineBoards::SetStatus(Status status) {
  std::lock_guard lock(mutex_);
  status_ = status;
}

void OnlineBoards::Submit(const std::string& board, std::string tape) {
  if (!Enabled()) return;
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back(Pending{board, std::move(tape)});
  }
  wake_.notify_all();
}

void OnlineBoards::SubmitGame(const std::string& board, int64_t claimedScore) {
  lastEnded_ = EndedGame{board, claimedScore};
  if (!gameSource_) return;
  std::string game = gameSource_(board, claimedScore);  // made even offline: the game keeps its last one
  if (!game.empty()) Submit(board, std::move(game));
}

void OnlineBoards::Refresh(const std::string& board) {
  if (!Enabled()) return;
  {
    std::lock_guard lock(mutex_);
    refresh_.push_back(board);
  }
  wake_.notify_all();
}

std::optional<OnlineBoard> OnlineBoards::Board(const std::string& board) const {
  std::lock_guard lock(mutex_);
  const auto found = boards_.find(board);
  if (found == boards_.end()) return std::nullopt;
  return found->second;
}

int64_t OnlineBoards::Queued() const {
  std::lock_guard lock(mutex_);
  return queued_ + int64_t(incoming_.size());
}

bool OnlineBoards::Flush(double seconds) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, std::chrono::duration<double>(seconds), [this] {
    return !Enabled() || (incoming_.empty() && refresh_.empty() && queued_ == 0 && !busy_);
  });
}

namespace {

json ReadAccount(const std::string& path) {
  const auto text = storage::Files::ReadText(path, 64 << 10);
  return text ? json::parse(*text, nullptr, false) : json();
}

}  // namespace

std::string OnlineBoards::RememberedUrl(const std::string& accountPath) {
  const json saved = ReadAccount(accountPath);
  return saved.is_object() ? TextOf(saved, "url") : std::string();
}

uint64_t OnlineBoards::Version() const {
  std::lock_guard lock(mutex_);
  return version_;
}

void OnlineBoards::LoadAccount() {
  const json saved = ReadAccount(settings_.accountPath);
  if (!saved.is_object() || TextOf(saved, "url") != settings_.url) return;  // an account of another server
  account_ = Account{TextOf(saved, "url"), TextOf(saved, "player"), TextOf(saved, "token"), TextOf(saved, "name")};
}

#ifndef __EMSCRIPTEN__
bool OnlineBoards::SignIn() {
  auto client = ClientFor(settings_.url);
  const auto response = client.Post("/v1/players", json{{"name", settings_.playerName}}.dump(), "application/json");
  if (!response || response->status != 201) {
    if (response) Note("signing in failed: " + std::to_string(response->status) + " " + response->body);
    return false;
  }
  const json made = json::parse(response->body, nullptr, false);
  if (!made.is_object() || TextOf(made, "token").empty()) return false;
  account_ = Account{settings_.url, TextOf(made, "id"), TextOf(made, "token"), TextOf(made, "name")};
  const std::string text =
      json{{"url", account_.url}, {"player", account_.player}, {"token", account_.token}, {"name", account_.name}}.dump(
          2);
  std::string error;
  if (!storage::Files::ReplaceSecret(settings_.accountPath,
                                     {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error)) {
    Note(error + " (signed in for this run only)");
  }
  return true;
}

// The oldest queued game, sent. Sent or refused for good, it leaves the
// queue; anything else (no answer, a busy server) keeps it for a later try.
bool OnlineBoards::SendOne(sqlite3* db) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT id, board, tape FROM online_queue ORDER BY id LIMIT 1", -1, &s, nullptr) !=
          SQLITE_OK ||
      sqlite3_step(s) != SQLITE_ROW) {
    sqlite3_finalize(s);
    return false;
  }
  const int64_t id = sqlite3_column_int64(s, 0);
  const std::string board(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
  const auto* data = static_cast<const char*>(sqlite3_column_blob(s, 2));
  const std::string tape(data ? data : "", size_t(sqlite3_column_bytes(s, 2)));
  sqlite3_finalize(s);

  auto client = ClientFor(settings_.url);
  const auto response = client.Post("/v1/boards/" + board + "/games", {{"Authorization", "Bearer " + account_.token}},
                                    tape, "application/octet-stream");
  if (!response) return false;
  if (response->status == 401) {
    account_.token.clear();  // the server forgot the player: sign in anew
    return false;
  }
  if (response->status == 202 || response->status == 400 || response->status == 404 || response->status == 413) {
    if (response->status != 202) Note("the server refused a game of " + board + ": " + response->body);
    Dequeue(db, id);
    return true;
  }
  return false;
}

bool OnlineBoards::Fetch(const std::string& board) {
  auto client = ClientFor(settings_.url);
  const auto top = client.Get("/v1/boards/" + board + "/top?limit=10");
  if (!top || top->status != 200) return false;
  OnlineBoard fetched;
  fetched.top = EntriesOf(top->body);
  const auto around = client.Get("/v1/boards/" + board + "/around/" + account_.player + "?limit=1");
  if (around && around->status == 200) {
    auto mine = EntriesOf(around->body);
    if (!mine.empty()) fetched.mine = mine.front();
  }
  std::lock_guard lock(mutex_);
  boards_[board] = std::move(fetched);
  ++version_;
  return true;
}

void OnlineBoards::Run() {
  sqlite3* db = OpenQueue(settings_.queuePath);
  {
    std::lock_guard lock(mutex_);
    queued_ = db ? CountQueued(db) : 0;  // what an earlier run left queued
  }
  double wait = 0;
  Clock::time_point retryAt{};
  for (;;) {
    std::vector<Pending> incoming;
    std::vector<std::string> refresh;
    {
      std::unique_lock lock(mutex_);
      const auto hasWork = [&] { return stopping_ || !incoming_.empty() || !refresh_.empty() || queued_ > 0; };
      if (!hasWork()) {
        busy_ = false;
        idle_.notify_all();
        wake_.wait(lock, hasWork);
      }
      if (wait > 0 && !stopping_) wake_.wait_until(lock, retryAt, [&] { return stopping_ || !incoming_.empty(); });
      incoming.swap(incoming_);
      refresh.swap(refresh_);
      queued_ += int64_t(incoming.size());  // counted until the database's count replaces it
      busy_ = true;
    }
    for (const Pending& game : incoming) {
      if (db) Enqueue(db, game.board, game.tape);
    }
    bool ok = db != nullptr;
    if (ok && !stopping_ && Clock::now() >= retryAt) {
      if (account_.token.empty()) ok = SignIn();
      while (ok && CountQueued(db) > 0 && !stopping_) ok = SendOne(db);
      for (const std::string& board : refresh) {
        if (ok && !stopping_) ok = Fetch(board);
      }
      wait = ok ? 0 : std::min(kLongestWaitSeconds, std::max(1.0, wait * 2));
      retryAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait));
      SetStatus(ok ? Status::Online : Status::Unreachable);
    }
    std::lock_guard lock(mutex_);
    queued_ = db ? CountQueued(db) : 0;
    if (!ok) {
      // Lists asked for and not fetched are asked again with the next try.
      refresh_.insert(refresh_.end(), refresh.begin(), refresh.end());
    }
    if (stopping_ && incoming_.empty()) break;
  }
  sqlite3_close(db);
  std::lock_guard lock(mutex_);
  busy_ = false;
  idle_.notify_all();
}
#else
bool OnlineBoards::SignIn() { return false; }
bool OnlineBoards::SendOne(sqlite3*) { return false; }
bool OnlineBoards::Fetch(const std::string&) { return false; }
void OnlineBoards::Run() {}
#endif

}  // namespace platform::social
