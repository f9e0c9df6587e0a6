// hacklands-board-load: a bounded load test of a board server on loopback.
// CLIENTS players at once submit GAMES recorded games in all (the honest
// tapes given, and copies edited to claim more than they scored) while
// reading top lists; then it waits for every submission's verdict and
// reports the top list's latency, the verified games per second of the
// server's CPU (its replays included), and what was lost or wrongly judged.
#include <httplib.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// A recorded game and the board it goes to. `honest` is the verdict the test expects: true for
// verified, false for rejected.
struct Tape {
  std::string board, bytes;
  bool honest = true;
};

// An acknowledged submission. `tape` is an index into the library, so the verdict can later be
// held against what that tape deserved.
struct Submitted {
  std::string id;
  size_t tape = 0;
};

// Reads the whole file unaltered, in binary mode. A file that cannot be opened gives an empty
// string, the same as an empty file, and main refuses both.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// CPU seconds of a process and of the children it has waited for (its replays).
double CpuSeconds(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The second field of the stat line is the program name in parentheses, which may itself hold
  // spaces or parentheses. Counting fields is therefore reliable only after the last ')'. A
  // process that cannot be read has no ')' and counts as 0 seconds.
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string skip;
  // What follows the name starts at field 3, so this skips fields 3 to 13 and leaves the stream at
  // field 14, utime. The four times are in clock ticks: 250 ticks at 100 per second make 2.5
  // seconds.
  for (int i = 3; i < 14; ++i) fields >> skip;
  double utime = 0, stime = 0, cutime = 0, cstime = 0;
  fields >> utime >> stime >> cutime >> cstime;
  return (utime + stime + cutime + cstime) / double(sysconf(_SC_CLK_TCK));
}

// Failed requests by what failed: the request and the library's error or the status answered.
class Failures {
 public:
  // True when `result` is the answer `status` wanted; else counts it as a failure of `what`.
  bool Check(const char* what, const httplib::Result& result, int status) {
    // A result that tests false got no answer at all, so its status must not be read; the
    // library's error names the cause instead.
    if (result && result->status == status) return true;
    const std::string why =
        std::string(what) + ": " + (result ? "status " + std::to_string(result->status) : to_string(result.error()));
    std::lock_guard lock(mutex_);
    // Equal reasons share one entry, so a thousand refusals read as "1000 submission: status 429"
    // in the summary, not as a thousand lines.
    ++count_[why];
    return false;
  }
  // Takes no lock, and neither does Summary: call them once the client threads have been joined,
  // as main does.
  int Total() const {
    int total = 0;
    for (const auto& [why, n] : count_) total += n;
    return total;
  }
  std::string Summary() const {
    std::string text;
    for (const auto& [why, n] : count_) text += (text.empty() ? "" : ", ") + std::to_string(n) + " " + why;
    return text;
  }

 private:
  std::mutex mutex_;
  std::map<std::string, int> count_;
};

// Sorts its own copy, so the caller's order stays. The index is p times the count, rounded down:
// for 2000 values p99 is the value at index 1980. The min keeps p = 1 inside the array, and the
// empty check keeps size() - 1 from wrapping round.
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"hacklands-board-load: a bounded load test of a board server."};
  std::string url = "http://127.0.0.1:8080";
  std::vector<std::string> tapes;
  std::string tamperedBoard;
  int clients = 200, games = 2000, serverPid = 0, waitSeconds = 1800;
  app.add_option("--url", url, "The board server")->capture_default_str();
  app.add_option("--clients", clients, "Players submitting at once")->check(CLI::Range(1, 2000))->capture_default_str();
  app.add_option("--games", games, "Games submitted in all")->check(CLI::Range(1, 1000000))->capture_default_str();
  app.add_option("--tape", tapes,
                 "BOARD=FILE of an honest recorded game (repeat); BOARD=FILE! for one that must be rejected")
      ->required();
  app.add_option("--server-pid", serverPid, "The server's process, whose CPU time is measured");
  app.add_option("--wait", waitSeconds, "Longest wait for the verdicts, in seconds")->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  std::vector<Tape> library;
  for (const std::string& given : tapes) {
    // Splits at the first '=', so a file name may contain more of them. "B=run.tape!" gives board
    // B, file run.tape and an expected rejection.
    const size_t equals = given.find('=');
    if (equals == std::string::npos) return std::fprintf(stderr, "--tape wants BOARD=FILE\n"), 2;
    Tape tape;
    tape.board = given.substr(0, equals);
    std::string file = given.substr(equals + 1);
    if (!file.empty() && file.back() == '!') {
      tape.honest = false;
      file.pop_back();
    }
    tape.bytes = ReadFile(file);
    if (tape.bytes.empty()) return std::fprintf(stderr, "cannot read %s\n", file.c_str()), 2;
    library.push_back(std::move(tape));
  }

  // CPU time the server used before the test is subtracted at the end. Without a pid nothing is
  // measured.
  const double cpuBefore = serverPid ? CpuSeconds(serverPid) : 0;
  const auto start = Clock::now();
  // The clients draw game numbers from this one counter, so a fast client submits more games and
  // one that failed to sign up leaves its share to the others. Each client stops at the first
  // number that is not below `games`.
  std::atomic<int> next{0};
  Failures failed;
  std::mutex mutex;
  std::vector<Submitted> submitted;
  std::vector<double> topMs;
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    // `c` is copied because the loop changes it while the thread runs. The rest is shared by
    // reference and stays alive until the join below.
    threads.emplace_back([&, c] {
      httplib::Client client(url);
      client.set_read_timeout(60);
      const auto made =
          client.Post("/v1/players", json{{"name", "load " + std::to_string(c)}}.dump(), "application/json");
      if (!failed.Check("sign-up", made, 201)) return;
      const std::string token = json::parse(made->body)["token"];
      for (int n = next++; n < games; n = next++) {
        // Tapes are dealt out in turn: with three in the library, game 7 submits tape 1.
        const size_t which = size_t(n) % library.size();
        const Tape& tape = library[which];
        const auto sent = client.Post("/v1/boards/" + tape.board + "/games", {{"Authorization", "Bearer " + token}},
                                      tape.bytes, "application/octet-stream");
        // The clock starts after the submission has been answered, so the latency is that of the
        // top list alone, read while other clients keep submitting.
        const auto asked = Clock::now();
        const auto top = client.Get("/v1/boards/" + tape.board + "/top?limit=10");
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
        const bool acknowledged = failed.Check("submission", sent, 202), listed = failed.Check("top list", top, 200);
        // Guards the two result lists. Both checks are made before it, as they take the lock of
        // Failures themselves.
        std::lock_guard lock(mutex);
        if (acknowledged) submitted.push_back({json::parse(sent->body)["submission"], which});
        if (listed) topMs.push_back(ms);
      }
    });
  }
  for (std::thread& t : threads) t.join();
  const double submitSeconds = std::chrono::duration<double>(Clock::now() - start).count();

  // Every acknowledged submission must reach a verdict: honest ones verified, edited ones rejected.
  httplib::Client client(url);
  int verified = 0, rejected = 0, wronglyAccepted = 0, wronglyRejected = 0, lost = 0;
  // One deadline serves the whole list. Once it has passed, each submission left is still asked
  // about once, so verdicts already reached are counted.
  const auto deadline = Clock::now() + std::chrono::seconds(waitSeconds);
  for (const Submitted& s : submitted) {
    json state;
    for (;;) {
      const auto answer = client.Get("/v1/submissions/" + s.id);
      // Parsing without exceptions turns a malformed body into a value that is no object. That and
      // a failed request are treated like "pending" and asked again until the deadline.
      state = answer && answer->status == 200 ? json::parse(answer->body, nullptr, false) : json();
      if ((state.is_object() && state.value("state", "") != "pending") || Clock::now() > deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    const std::string verdict = state.is_object() ? state.value("state", "") : "";
    const bool honest = library[s.tape].honest;
    if (verdict == "verified") {
      ++verified;
      if (!honest) ++wronglyAccepted;
    } else if (verdict == "rejected") {
      ++rejected;
      if (honest) ++wronglyRejected;
    } else {
      // Neither verdict was seen: still pending at the deadline, unreadable, or in some other
      // state.
      ++lost;
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = serverPid ? CpuSeconds(serverPid) - cpuBefore : 0;

  std::printf("load: %d clients, %zu of %d games acknowledged in %.1f s, all settled after %.1f s\n", clients,
              submitted.size(), games, submitSeconds, seconds);
  std::printf("load: top list latency p50 %.1f ms, p99 %.1f ms (%zu reads)\n", Percentile(topMs, 0.5),
              Percentile(topMs, 0.99), topMs.size());
  // Skipped when no CPU time was measured, which also avoids dividing by zero. The divisor holds
  // all the server's work in the run, rejected games and top lists included.
  if (cpu > 0) {
    std::printf("load: %d verified in %.1f CPU seconds of the server and its replays: %.2f per core-second\n", verified,
                cpu, double(verified) / cpu);
  }
  std::printf("load: verified %d, rejected %d, lost %d, wrongly accepted %d, wrongly rejected %d, failed requests %d\n",
              verified, rejected, lost, wronglyAccepted, wronglyRejected, failed.Total());
  if (failed.Total() > 0) std::printf("load: failed: %s\n", failed.Summary().c_str());
  // The count must match too, since a game no client was left to submit appears in no other number
  // but this one.
  const bool ok = lost == 0 && wronglyAccepted == 0 && wronglyRejected == 0 && failed.Total() == 0 &&
                  int(submitted.size()) == games;
  std::printf("load: %s\n", ok ? "passed" : "FAILED");
  return ok ? 0 : 1;
}
