// hacklands-board: the shared leaderboard server. Players sign in
// anonymously, submit recorded games, and a score counts once the server has
// replayed the game with the game's own program and reached the same score.
#include <httplib.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <set>
#include <thread>

#include "server/board/BoardApi.h"
#include "server/board/ConnectionPool.h"
#include "server/board/GameReplayer.h"
#include "server/board/Listener.h"
#include "server/board/Schema.h"
#include "server/board/Secrets.h"
#include "server/board/VerifyWorkers.h"

namespace {

// The game program installed beside this one.
std::string GameBesideThisProgram() {
  char self[PATH_MAX];
  // readlink does not terminate what it writes, so one byte is held back for the zero added below.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "hacklands";
  self[n] = '\0';
  const auto beside = std::filesystem::path(self).parent_path();
  // Looks in this program's own directory first, then in a sibling `app` directory. From
  // /opt/h/server the second gives /opt/h/app/hacklands once the ".." is folded away.
  for (const char* candidate : {"hacklands", "../app/hacklands"}) {
    if (std::filesystem::exists(beside / candidate)) return (beside / candidate).lexically_normal().string();
  }
  // With neither in place the bare name is used, and --game can replace it.
  return "hacklands";
}

// Returns the exit code, so that main can report and leave in one statement.
int Fatal(const std::string& why) {
  std::fprintf(stderr, "hacklands-board: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"hacklands-board: the shared leaderboards of Hacklands, every score proved by replaying its game."};
  std::string listen = "127.0.0.1", database = "hacklands-board.sqlite", game = GameBesideThisProgram();
  int port = 8080;
  int httpThreads = 8;
  board::ApiSettings api;
  board::VerifySettings verify;
  // Half the hardware threads, leaving the rest for requests: 8 give 4 workers.
  // hardware_concurrency may answer 0 when it does not know, and 1 / 2 is 0 as well, so at least
  // one worker is kept.
  verify.workers = int(std::max(1u, std::thread::hardware_concurrency() / 2));
  board::ProcessLimits limits;
  // The option is in units of 2^20 bytes while the limit is in bytes. It is shifted down here to
  // show the default and shifted back after parsing, so 64 becomes 67108864.
  int64_t memoryMb = limits.memoryBytes >> 20;
  app.add_option("--listen", listen, "Address to listen on")->capture_default_str();
  app.add_option("--port", port, "Port to listen on (0 picks a free one)")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  app.add_option("--database", database, "An SQLite file, or postgresql://... to share one database")
      ->capture_default_str();
  app.add_option("--game", game, "The game program that replays submitted games")->capture_default_str();
  app.add_option("--workers", verify.workers, "Games replayed at once")
      ->check(CLI::Range(1, 256))
      ->capture_default_str();
  app.add_option("--http-threads", httpThreads, "Requests served at once")
      ->check(CLI::Range(1, 1024))
      ->capture_default_str();
  app.add_option("--replay-seconds", limits.seconds, "Time limit of one replay")
      ->check(CLI::Range(1, 3600))
      ->capture_default_str();
  app.add_option("--replay-memory-mb", memoryMb, "Memory limit of one replay")
      ->check(CLI::Range(64, 1 << 20))
      ->capture_default_str();
  app.add_option("--max-tape-frames", api.maxTapeFrames, "Longest game a board replays, in frames")
      ->check(CLI::Range(1u, 10000000u))
      ->capture_default_str();
  app.add_option("--requests-per-second", api.requestsPerSecond, "Requests per address per second")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  app.add_option("--request-burst", api.requestBurst, "Requests an address may make at once")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  app.add_option("--submissions-per-minute", api.submissionsPerMinute, "Games per player per minute")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  app.add_option("--submission-burst", api.submissionBurst, "Games a player may submit at once")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  app.add_option("--players-per-minute", api.playersPerMinute, "New players per address per minute")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  app.add_option("--player-burst", api.playerBurst, "New players an address may make at once")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  app.add_option("--also-verify-build", api.alsoVerifiable,
                 "A build id whose games this server's game replays exactly, e.g. a browser build that agrees with "
                 "it on every frame (repeat for more); games of any other build are rejected");
  app.add_option("--allow-origin", api.allowedOrigins,
                 "A web page's origin that may call the board from a browser, e.g. https://play.example.org "
                 "(repeat for more; * lets any page call)")
      ->capture_default_str();
  app.add_option("--name", verify.owner, "This server's name among servers sharing a database (default host:port)");
  CLI11_PARSE(app, argc, argv);
  limits.memoryBytes = memoryMb << 20;

  // SIGINT and SIGTERM are taken by one thread, which stops the server; the
  // others never see them. Set before any thread starts.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // New threads inherit this mask, and sigwait needs the signals blocked. In a thread that left
  // them unblocked, their default action would end the process at once, with no orderly stop.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a connection the other side has closed would otherwise kill the process; now the
  // write fails with an error instead.
  signal(SIGPIPE, SIG_IGN);

  board::ConnectionPool pool(database);
  // The schema is brought up to date before any worker or request uses the database. The borrowed
  // connection goes out of scope with this block and is not held while the server runs.
  try {
    auto connection = pool.Borrow();
    board::Migrate(*connection);
  } catch (const board::DatabaseError& e) {
    return Fatal(e.what());
  }
  const board::GameReplayer replayer(game, limits);
  std::string why;
  // An empty build id means the game program could not be asked, and `why` then holds the reason.
  // The server does not start without one.
  api.build = replayer.BuildId(why);
  if (api.build.empty()) return Fatal(why);

  httplib::Server server;
  // The server calls this when it starts listening and takes ownership of the pool it gets.
  server.new_task_queue = [httpThreads] { return new httplib::ThreadPool(size_t(httpThreads)); };
  // The port really bound, which differs from `port` when that is 0. The lease name and the start
  // message below use it for that reason.
  const int bound = board::Bind(server, listen, port).port;
  if (bound < 0)
    return Fatal("cannot listen on " + listen + ":" + std::to_string(port) + " (is another server there?)");
  // Has to wait until the port is known: two servers on one machine share a host name and differ
  // by port. The buffer's last byte stays zero, so a cut-off host name is still terminated.
  if (verify.owner.empty()) {
    char host[256] = "localhost";
    gethostname(host, sizeof host - 1);
    verify.owner = std::string(host) + ":" + std::to_string(bound);
  }

  // Taken once api.build is filled in. The verify function refers to this set and to the replayer,
  // so both are declared before the workers and outlive them.
  const std::set<std::string> builds = api.VerifiableBuilds();
  board::VerifyWorkers workers(
      pool, [&](const board::ClaimedGame& claimed) { return replayer.Verify(claimed.tape, claimed.board, builds); },
      verify);
  // The routes wake the workers through a reference, so the workers must exist first. They start
  // after the routes are installed and before the server listens.
  board::BoardApi routes(pool, api, [&workers] { workers.Wake(); });
  routes.Install(server);
  workers.Start();

  std::thread stopper([&] {
    int signalNumber = 0;
    // Waits here for the whole life of the server. stop() then makes listen_after_bind return in
    // the main thread, which does the rest of the shutdown.
    sigwait(&stopSignals, &signalNumber);
    std::fprintf(stderr, "hacklands-board: stopping: finishing the requests and replays under way\n");
    server.stop();
  });
  std::string buildList;
  for (const std::string& build : builds) buildList += (buildList.empty() ? "" : ", ") + build;
  // For PostgreSQL only the kind is printed, because a connection string can carry a password.
  std::printf("hacklands-board: listening on http://%s:%d (database %s, %d verifiers, game build %s, verifying %s)\n",
              listen.c_str(), bound, board::IsPostgres(database) ? "PostgreSQL" : database.c_str(), verify.workers,
              api.build.c_str(), buildList.c_str());
  // Output to a pipe or file is buffered in blocks, so without this a program waiting for the line
  // might not see it while the server runs.
  std::fflush(stdout);
  server.listen_after_bind();
  // The listener is done and every request in flight has its answer; now the replays under way.
  workers.Stop();
  // If listening ended by itself, the stopper still sits in sigwait and join would hang; the
  // signal sent to that thread releases it. After a real signal the thread is finished or
  // finishing, and its handle stays valid until the join.
  if (stopper.joinable()) {
    pthread_kill(stopper.native_handle(), SIGTERM);  // a stop that did not come from a signal
    stopper.join();
  }
  std::fprintf(stderr, "hacklands-board: stopped\n");
  return 0;
}
