#pragma once
// The online side of the leaderboards: a board server players share, where
// a score counts once the server has replayed the game that made it.
//
// Signing in creates an anonymous player on the server once; its id and
// token are kept in a file only the user may read. Finished games (their
// recorded tapes) are queued in the local leaderboard database and sent in
// the background (OnlineSession says what to send): on the desktop by a
// thread of their own, in the browser by the page's fetch between frames,
// so no frame ever waits on the network; a game the server has not taken
// stays queued across a kill or a crash, and a server that cannot be reached
// is tried again later, each time waiting longer, up to five minutes. The
// board lists (a board's top players and the player's own rank) are fetched
// on request and read from here when they have come.
//
// Nothing here blocks or throws: when the server is unreachable, the game
// goes on with its local boards, and says so.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/scene/Engine.h"

namespace platform::social {

class OnlineSession;

struct OnlineSettings {
  std::string url;          // the server, e.g. http://127.0.0.1:8080; empty: offline
  std::string accountPath;  // the file that keeps the player's id and token
  std::string queuePath;    // the SQLite database the queued games wait in
  std::string playerName = "Player";
};

struct OnlineEntry {
  int64_t rank = 0;
  std::string name;
  int64_t score = 0;
  std::string date;  // ISO 8601, UTC
};

struct OnlineBoard {
  std::vector<OnlineEntry> top;
  std::optional<OnlineEntry> mine;  // the player's own entry, when they have one
};

class OnlineBoards : public scene::EngineSystem {
 public:
  enum class Status { Off, Connecting, Online, Unreachable };

  explicit OnlineBoards(OnlineSettings settings);
  // Finishes the request under way (their timeouts are short), writes what
  // was submitted and not yet queued, and stops the thread.
  ~OnlineBoards() override;
  OnlineBoards(const OnlineBoards&) = delete;
  OnlineBoards& operator=(const OnlineBoards&) = delete;

  // The server of the account kept at `accountPath`, or empty.
  static std::string RememberedUrl(const std::string& accountPath);

  Status GetStatus() const;
  // Grows each time a board's list comes, so a screen refills only then.
  uint64_t Version() const;
  bool Enabled() const { return !settings_.url.empty(); }
  // Queues a recorded game for `board`.
  void Submit(const std::string& board, std::string tape);
  // Where SubmitGame takes the session's tape from (`tape` appends its
  // bytes so far to a string) and the build it is played on; set by the
  // program when the run records its tape for the boards.
  void SetTapeSource(std::function<void(std::string&)> tape, std::string build);
  // A game ended on `board` with `claimedScore`: kept as the last game
  // ended and, with a tape source, queued as a submission (the head and the
  // tape up to this frame). Called once per game, at its game over.
  void SubmitGame(const std::string& board, int64_t claimedScore);
  struct EndedGame {
    std::string board;
    int64_t score = 0;
  };
  // The last game SubmitGame was told of in this run, if any.
  const std::optional<EndedGame>& LastEndedGame() const { return lastEnded_; }
  // Asks for a fresh copy of `board`'s list; Board() has it once it came.
  void Refresh(const std::string& board);
  std::optional<OnlineBoard> Board(const std::string& board) const;
  // Games queued and not yet taken by the server (the thread's last count).
  int64_t Queued() const;
  // Blocks until the queue is empty and every asked list has come, or
  // `seconds` pass; true when it did (for tests and for a headless run that
  // is to submit before it exits).
  bool Flush(double seconds);

 private:
  struct Pending {
    std::string board, tape;
  };
  // What the game handed over since the last call; the thread or the page
  // hands it to the session outside the lock, so that no frame waits on the database.
  std::pair<std::vector<Pending>, std::vector<std::string>> TakeHandedOver();
  // What the session did, for the game to read.
  void Publish(OnlineSession& session);
  void Run();   // the desktop: a thread of its own sends, one request after another
  void Pump();  // the browser: one request at a time with the page's fetch, between frames
  void PumpSoon(double seconds);
  bool Stopping() const;

  OnlineSettings settings_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  bool stopping_ = false;
  Status status_ = Status::Off;
  std::vector<Pending> incoming_;
  std::vector<std::string> refresh_;
  std::map<std::string, OnlineBoard> boards_;
  int64_t queued_ = 0;
  size_t listsAsked_ = 0;
  uint64_t version_ = 0;
  bool busy_ = false;
  std::function<void(std::string&)> tapeSource_;
  std::string build_;
  std::optional<EndedGame> lastEnded_;
  std::thread thread_;
  // The browser's: the session lives on the page's thread, and what the page
  // calls back later checks that this object still lives.
  std::unique_ptr<OnlineSession> session_;
  std::shared_ptr<OnlineBoards*> self_;
  bool requesting_ = false, pumpDue_ = false;
  std::chrono::steady_clock::time_point retryPumped_{};
};

}  // namespace platform::social
