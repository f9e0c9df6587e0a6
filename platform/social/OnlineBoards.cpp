/*
 * Carries finished games and list requests from the game's thread to an OnlineSession and brings
 * the results back. Submit and Refresh fill incoming_ and refresh_ under mutex_; a driver swaps
 * both out, feeds the session, sends what its Next() returns and hands it the reply, and Publish
 * copies the counts, status and lists back under the same mutex. On the desktop the driver is Run,
 * on thread_ with a session of its own; in the browser it is Pump, started by timers and fetch
 * callbacks.
 */
#include "platform/social/OnlineBoards.h"

#include "platform/core/Log.h"
#include "platform/social/GameSubmission.h"
#include "platform/social/OnlineSession.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "platform/social/BrowserFetch.h"
#else
#include <httplib.h>
#endif

namespace platform::social {

OnlineBoards::OnlineBoards(OnlineSettings settings) : settings_(std::move(settings)) {
  if (!Enabled()) return;
  status_ = Status::Connecting;
  busy_ = true;  // until what an earlier run queued has been looked at
#ifdef __EMSCRIPTEN__
  session_ = std::make_unique<OnlineSession>(settings_);
  // Callbacks hold a weak_ptr to this shared pointer: once the object is destroyed, lock() gives
  // nothing and they leave it alone.
  self_ = std::make_shared<OnlineBoards*>(this);
  PumpSoon(0);
#else
  thread_ = std::thread([this] { Run(); });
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

std::string OnlineBoards::RememberedUrl(const std::string& accountPath) {
  return OnlineSession::RememberedUrl(accountPath);
}

OnlineBoards::Status OnlineBoards::GetStatus() const {
  std::lock_guard lock(mutex_);
  return status_;
}

uint64_t OnlineBoards::Version() const {
  std::lock_guard lock(mutex_);
  return version_;
}

bool OnlineBoards::Stopping() const {
  std::lock_guard lock(mutex_);
  return stopping_;
}

void OnlineBoards::Submit(const std::string& board, std::string tape) {
  if (!Enabled()) return;
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back(Pending{board, std::move(tape)});
  }
  wake_.notify_all();
  PumpSoon(0);
}

void OnlineBoards::SetTapeSource(std::function<void(std::string&)> tape, std::string build) {
  tapeSource_ = std::move(tape);
  build_ = std::move(build);
}

void OnlineBoards::SubmitGame(const std::string& board, int64_t claimedScore) {
  // Kept before the checks, so LastEndedGame() also works offline and without a tape source.
  lastEnded_ = EndedGame{board, claimedScore};
  if (!Enabled() || !tapeSource_) return;
  // The head starts the string and the tape source appends behind it, so the order of these steps
  // is the layout of the submission.
  std::string game = WriteGameSubmissionHead({claimedScore, board, build_});
  if (game.empty()) {
    core::Log::Warn("the game on " + board + " is not submitted: its board or build id is empty or too long");
    return;
  }
  tapeSource_(game);  // the one copy of the tape this game costs
  Submit(board, std::move(game));
}

void OnlineBoards::Refresh(const std::string& board) {
  if (!Enabled()) return;
  {
    std::lock_guard lock(mutex_);
    refresh_.push_back(board);
  }
  wake_.notify_all();
  PumpSoon(0);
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
  // On a timeout wait_for returns the condition's value at that moment. Offline it holds at once;
  // otherwise busy_ must be false too, as the lists can be empty while their contents are still
  // being worked on.
  return idle_.wait_for(lock, std::chrono::duration<double>(seconds), [this] {
    return !Enabled() || (incoming_.empty() && refresh_.empty() && queued_ == 0 && listsAsked_ == 0 && !busy_);
  });
}

std::pair<std::vector<OnlineBoards::Pending>, std::vector<std::string>> OnlineBoards::TakeHandedOver() {
  std::pair<std::vector<Pending>, std::vector<std::string>> taken;
  std::lock_guard lock(mutex_);
  taken.first.swap(incoming_);
  taken.second.swap(refresh_);
  // Set under the same lock as the swaps: otherwise Flush could find nothing pending while the
  // games are still on their way into the database.
  busy_ = true;
  return taken;
}

void OnlineBoards::Publish(OnlineSession& session) {
  // Read before locking, since counting the games is a database query and the game's own calls
  // wait on mutex_.
  const int64_t queued = session.Queued();
  auto fetched = session.TakeFetched();
  std::lock_guard lock(mutex_);
  queued_ = queued;
  listsAsked_ = session.ListsAsked();
  if (const auto reachable = session.Reachable()) status_ = *reachable ? Status::Online : Status::Unreachable;
  for (auto& [board, list] : fetched) {
    boards_[board] = std::move(list);
    ++version_;
  }
}

#ifndef __EMSCRIPTEN__

namespace {

// One request with short timeouts, so that stopping never waits long.
OnlineAnswer Send(const std::string& url, const OnlineRequest& request) {
  httplib::Client client(url);
  client.set_connection_timeout(2);
  client.set_read_timeout(5);
  client.set_write_timeout(5);
  httplib::Headers headers;
  if (!request.token.empty()) headers.emplace("Authorization", "Bearer " + request.token);
  const auto answer = request.method == "POST"
                          ? client.Post(request.path.c_str(), headers, request.body, request.contentType.c_str())
                          : client.Get(request.path.c_str(), headers);
  if (!answer) return {};
  return {answer->status, answer->body};
}

}  // namespace

void OnlineBoards::Run() {
  OnlineSession session(settings_);
  // Publishes the count of games left by an earlier run, so the first pass below sends them
  // instead of going idle.
  Publish(session);
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      const auto handedOver = [this] { return stopping_ || !incoming_.empty() || !refresh_.empty(); };
      // With nothing new handed over there are three cases: no work left, so sleep until woken; a
      // failed round, so sleep until its retry time or new work; otherwise go straight on.
      if (!handedOver()) {
        if (queued_ == 0 && listsAsked_ == 0) {
          busy_ = false;
          idle_.notify_all();
          wake_.wait(lock, handedOver);
        } else if (session.Waiting()) {
          wake_.wait_until(lock, session.RetryAt(), handedOver);
        }
      }
    }
    auto [games, lists] = TakeHandedOver();
    // Games are written to the database even during a retry wait or while stopping, when the loop
    // below sends nothing.
    for (const Pending& game : games) session.Queue(game.board, game.tape);
    for (const std::string& board : lists) session.Ask(board);
    while (!Stopping()) {
      const auto request = session.Next();
      if (!request) break;
      session.Answer(Send(settings_.url, *request));
    }
    Publish(session);
    std::lock_guard lock(mutex_);
    // Stopping ends the loop only once incoming_ is empty, so a game submitted just before
    // destruction still passes through Queue.
    if (stopping_ && incoming_.empty()) break;
  }
  std::lock_guard lock(mutex_);
  busy_ = false;
  idle_.notify_all();
}

void OnlineBoards::Pump() {}
void OnlineBoards::PumpSoon(double) {}

#else

void OnlineBoards::Run() {}

// Runs after the frame that asked, or when a failed round's wait is over.
void OnlineBoards::PumpSoon(double seconds) {
  // A zero delay is merged with one already due, while a timed retry is scheduled regardless.
  if (!session_ || (pumpDue_ && seconds == 0)) return;
  pumpDue_ = pumpDue_ || seconds == 0;
  emscripten_async_call(
      [](void* arg) {
        // The C callback carries just a void pointer, so the weak_ptr travels on the heap and is
        // freed here whether or not the object still lives.
        const std::unique_ptr<std::weak_ptr<OnlineBoards*>> owner(static_cast<std::weak_ptr<OnlineBoards*>*>(arg));
        if (const auto self = owner->lock()) (*self)->Pump();
      },
      new std::weak_ptr<OnlineBoards*>(self_), int(seconds * 1000));
}

void OnlineBoards::Pump() {
  pumpDue_ = false;
  if (requesting_) return;  // its answer pumps again
  auto [games, lists] = TakeHandedOver();
  for (const Pending& game : games) session_->Queue(game.board, game.tape);
  for (const std::string& board : lists) session_->Ask(board);
  const auto request = session_->Next();
  Publish(*session_);
  if (!request) {
    std::lock_guard lock(mutex_);
    busy_ = false;
    // One timer for each wait, however often the game asks meanwhile.
    if (session_->Waiting() && retryPumped_ != session_->RetryAt()) {
      retryPumped_ = session_->RetryAt();
      const auto left = std::chrono::duration<double>(retryPumped_ - OnlineSession::Clock::now()).count();
      // The floor of 1 ms covers a retry time that has just passed: a delay of zero would count as
      // an immediate pump and could be merged away.
      PumpSoon(std::max(0.001, left));
    }
    return;
  }
  requesting_ = true;
  FetchInBrowser(settings_.url, *request, [owner = std::weak_ptr<OnlineBoards*>(self_)](OnlineAnswer answer) {
    const auto self = owner.lock();
    if (!self) return;
    OnlineBoards& online = **self;
    // Cleared before Pump, which would otherwise return at once and end the chain of requests.
    online.requesting_ = false;
    online.session_->Answer(answer);
    online.Pump();
  });
}

#endif

}  // namespace platform::social
