#pragma once
// What the board keeps: players (a name and the digest of their token), the
// games they submit with the state of each, and every player's best verified
// score per board. Each call is one transaction on the connection it is given,
// so a store serves one thread at a time.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/board/Database.h"

namespace board {

struct NewPlayer {
  std::string id, name, token;
};

struct Submission {
  std::string id, playerId, board, state, reason;
  int64_t claimedScore = 0, score = 0, createdAt = 0, finishedAt = 0;
};

struct BoardEntry {
  int64_t rank = 0;
  std::string playerId, name, submissionId;
  int64_t score = 0, achievedAt = 0;
};

// A submission a verifier has taken, with the tape to replay.
struct ClaimedGame {
  std::string id, board, tape;
};

struct Verdict {
  bool verified = false;
  int64_t score = 0, claimedScore = 0;
  std::string reason;
};

inline constexpr const char* kPending = "pending";
inline constexpr const char* kVerified = "verified";
inline constexpr const char* kRejected = "rejected";

class BoardStore {
 public:
  explicit BoardStore(Connection& connection) : db_(connection) {}

  // A new anonymous player under `name`, or under `name` with a suffix when
  // another player has it already. Times are milliseconds since 1970.
  NewPlayer CreatePlayer(const std::string& name, int64_t now);
  // The player a bearer token belongs to.
  std::optional<std::string> PlayerOfToken(const std::string& token);

  // A pending submission (or one rejected at once with `rejectedWhy`); its id.
  std::string AddSubmission(const std::string& playerId, const std::string& board, const std::string& tape, int64_t now,
                            const std::string& rejectedWhy = {});
  std::optional<Submission> FindSubmission(const std::string& id);
  std::optional<std::string> TapeOf(const std::string& submissionId);

  // Takes the oldest pending submission no verifier holds, for `leaseMs`: a
  // verifier that dies leaves it to be taken again once the lease ends.
  std::optional<ClaimedGame> ClaimNext(const std::string& owner, int64_t now, int64_t leaseMs);
  // Records a verdict for a submission `owner` still holds; a verified score
  // becomes the player's best on its board when it beats the one there.
  // False when the lease was lost (another verifier's verdict stands).
  bool Finish(const std::string& id, const std::string& owner, const Verdict& verdict, int64_t now);
  // Gives back what `owner` holds unfinished (a server shutting down).
  void Release(const std::string& owner);

  std::vector<BoardEntry> Top(const std::string& board, int64_t limit);
  // The entries around a player's, theirs among them; empty when they have none.
  std::vector<BoardEntry> Around(const std::string& board, const std::string& playerId, int64_t limit);
  int64_t CountInState(const char* state);

 private:
  std::vector<BoardEntry> Page(const std::string& board, int64_t limit, int64_t offset);

  Connection& db_;
};

}  // namespace board
