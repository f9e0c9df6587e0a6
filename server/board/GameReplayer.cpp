/*
 * Replays a submitted tape in a child process and turns the outcome into a verdict. Verify writes
 * the tape to a scratch folder, runs the game on it and passes the result to Judge, which needs no
 * process of its own. An empty optional means the replay could not be carried out here and says
 * nothing about the tape; a rejected Verdict blames the game submitted.
 */
#include "server/board/GameReplayer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "server/board/Requests.h"

namespace board {

namespace {

// Trailing line ends are skipped first: for "a\nb\n" the end is at index 2, the line break before
// it at 1, and the result is "b". Text of nothing but line ends gives an empty string.
std::string LastLine(const std::string& text) {
  size_t end = text.find_last_not_of("\r\n");
  if (end == std::string::npos) return {};
  const size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1,
                     end - (start == std::string::npos ? 0 : start + 1) + 1);
}

Verdict Rejected(std::string why) { return Verdict{false, 0, 0, std::move(why)}; }

// A fresh folder under the system's temporary folder, removed with its contents.
struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hacklands-board-XXXXXX").string();
    // mkdtemp fills in the X's in place and creates the folder for this user alone. If it fails,
    // the path stays empty, which Verify checks and the destructor skips.
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

bool WriteAll(const std::filesystem::path& file, const std::string& bytes) {
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    // write may take only part of the bytes, so the loop goes on from where it stopped.
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += size_t(n);
  }
  // close comes first so that the descriptor is released even after a short write. Its result
  // counts too, since some file systems report a failed write only then.
  return close(fd) == 0 && done == bytes.size();
}

}  // namespace

GameReplayer::GameReplayer(std::string program, ProcessLimits limits) : program_(std::move(program)), limits_(limits) {}

std::string GameReplayer::BuildId(std::string& why) const {
  const ProcessResult run = RunProcess({program_, "--build-id"}, limits_);
  const std::string id = LastLine(run.output);
  if (!run.started)
    why = "cannot start " + program_;
  else if (run.exitCode != 0 || id.empty())
    why = program_ + " --build-id failed: " + LastLine(run.errors);
  return why.empty() ? id : std::string();
}

std::optional<Verdict> GameReplayer::Verify(const std::string& tape, const std::string& board,
                                            const std::set<std::string>& builds) const {
  ScratchFolder scratch;
  if (scratch.path.empty()) return std::nullopt;
  const auto tapeFile = scratch.path / "game.tape";
  const auto dataDir = scratch.path / "data";
  std::error_code error;
  // The game gets an empty data folder of its own, so a replay does not depend on what an earlier
  // one left behind.
  if (!WriteAll(tapeFile, tape) || !std::filesystem::create_directory(dataDir, error)) return std::nullopt;
  const ProcessResult run =
      RunProcess({program_, "--headless", "--verify", tapeFile.string(), "--data-dir", dataDir.string()}, limits_);
  return Judge(run, board, builds, limits_);
}

std::optional<Verdict> Judge(const ProcessResult& run, const std::string& board, const std::set<std::string>& builds,
                             const ProcessLimits& limits) {
  // 127 is what StartChild exits with when the program could not be executed, so it is no verdict
  // on the tape.
  if (!run.started || run.exitCode == 127) return std::nullopt;
  // Comes before the general signal test because a timeout also ends in a signal, SIGKILL, and
  // would otherwise be reported as a crash.
  if (run.timedOut || run.signal == SIGXCPU) {
    return Rejected("the replay took longer than " + std::to_string(limits.seconds) + " s");
  }
  if (run.signal != 0) return Rejected("the replay failed (signal " + std::to_string(run.signal) + ")");
  if (run.exitCode != 0) {
    const std::string why = LastLine(run.errors);
    return Rejected("the tape does not replay" + (why.empty() ? std::string() : ": " + why));
  }
  // With exceptions turned off, bad JSON gives a discarded value that is not an object and fails
  // the test below. Only the last line is parsed, so the game may print other things before it.
  const auto report = nlohmann::json::parse(LastLine(run.output), nullptr, false);
  // Every field's presence and type is checked here, so the get calls below do not throw.
  if (!report.is_object() || !report.contains("build") || !report["build"].is_string() || !report.contains("board") ||
      !report["board"].is_string() || !report.contains("complete") || !report["complete"].is_boolean() ||
      !report.contains("claimed") || !report["claimed"].is_number_integer() || !report.contains("score") ||
      !report["score"].is_number_integer()) {
    return Rejected("the replay gave no result");
  }
  const int64_t claimed = report["claimed"].get<int64_t>(), score = report["score"].get<int64_t>();
  // The build is judged before board and score, because a replay only means something for a build
  // this game reproduces.
  if (!builds.contains(report["build"].get<std::string>())) return Rejected(kBuildNotVerifiable);
  if (report["board"].get<std::string>() != board) {
    return Rejected("wrong board for its mode: the game is for " + report["board"].get<std::string>());
  }
  if (!report["complete"].get<bool>()) return Rejected("the tape ends before its game does");
  // The replay must give exactly the claimed score: a claim of 500 against a replay of 480 is
  // rejected, and so is a claim that is too low.
  if (claimed != score) {
    return Rejected("the claimed score " + std::to_string(claimed) + " is not the replay's " + std::to_string(score));
  }
  return Verdict{true, score, claimed, {}};
}

}  // namespace board
