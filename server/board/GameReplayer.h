#pragma once
// Replays a submitted game with the game's own program, headless, in a
// fresh data folder, under time and memory limits, and judges it: a score
// counts only as the replay reached it.
//
// The program is asked `--build-id` once (the identity of its build) and
// `--headless --verify FILE --data-dir DIR` per game, which prints one JSON
// line: {"build", "board", "complete", "claimed", "score"}.
#include <optional>
#include <set>
#include <string>

#include "server/board/BoardStore.h"
#include "server/board/ChildProcess.h"

namespace board {

class GameReplayer {
 public:
  GameReplayer(std::string program, ProcessLimits limits);

  const std::string& Program() const { return program_; }
  // The build this replayer verifies, or empty with `why` when the program cannot say.
  std::string BuildId(std::string& why) const;
  // The verdict on a tape submitted to `board` and played on one of
  // `builds`, or nothing when the replay could not be run at all (the
  // server's fault, not the tape's: try later).
  std::optional<Verdict> Verify(const std::string& tape, const std::string& board,
                                const std::set<std::string>& builds) const;

 private:
  std::string program_;
  ProcessLimits limits_;
};

// The verdict on one run of the program (kept apart so that it can be tested without one).
std::optional<Verdict> Judge(const ProcessResult& run, const std::string& board, const std::set<std::string>& builds,
                             const ProcessLimits& limits);

}  // namespace board
