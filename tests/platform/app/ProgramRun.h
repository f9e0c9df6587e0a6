#pragma once
// Runs the hacklands program as a child process with its own data folder and
// no display (nor a video driver chosen), and hands back its exit code and what it printed. The program
// sits in the build folder's app/, beside the tests/ folder that holds the
// test programs; HACKLANDS_PROGRAM names another.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace program_testing {

namespace fs = std::filesystem;

inline fs::path ProgramPath() {
  if (const char* env = std::getenv("HACKLANDS_PROGRAM")) return env;
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "hacklands";
}

struct Outcome {
  int exitCode = -1;  // -1 when the program did not exit by itself (a crash)
  std::string out, err;
};

// The lines of `text` that start with `prefix`.
inline std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
  std::vector<std::string> found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  return found;
}

// A scratch folder for the runs of `program`, removed with the object.
class ProgramRunner {
 public:
  explicit ProgramRunner(fs::path program = ProgramPath()) : program_(std::move(program)) {
    char pattern[] = "/tmp/hacklands_run_XXXXXX";
    if (mkdtemp(pattern)) dir_ = pattern;
  }
  ~ProgramRunner() {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  ProgramRunner(const ProgramRunner&) = delete;
  ProgramRunner& operator=(const ProgramRunner&) = delete;

  bool Ready() const { return !dir_.empty() && fs::exists(program_); }
  const fs::path& Program() const { return program_; }
  const fs::path& Folder() const { return dir_; }

  // A program started by Launch and not yet waited for.
  struct Running {
    pid_t pid = -1;
    fs::path outPath, errPath;
  };

  // A fresh, empty data folder.
  fs::path NewDataFolder() {
    const fs::path data = dir_ / ("data" + std::to_string(runs_++));
    fs::create_directories(data);
    return data;
  }

  // Starts the program with `args` on the data folder `data` and the environment
  // variables `env` set, without waiting for it.
  Running Launch(const std::vector<std::string>& args, const fs::path& data,
                 const std::vector<std::pair<std::string, std::string>>& env = {}) {
    const std::string run = std::to_string(launches_++);
    Running running{-1, dir_ / ("out" + run), dir_ / ("err" + run)};
    running.pid = fork();
    if (running.pid == 0) {
      const int out = open(running.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = open(running.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int none = open("/dev/null", O_RDONLY);
      dup2(out, 1), dup2(err, 2), dup2(none, 0);
      setenv("HACKLANDS_DATA_DIR", data.c_str(), 1);
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      unsetenv("SDL_VIDEODRIVER");
      for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
      std::vector<char*> argv{const_cast<char*>(program_.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program_.c_str(), argv.data());
      _exit(127);
    }
    return running;
  }

  // Still running (not yet exited).
  static bool Alive(const Running& running) {
    siginfo_t info{};
    return waitid(P_PID, id_t(running.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
  }

  // Waits for a launched program to end.
  Outcome Wait(const Running& running) {
    Outcome run;
    int status = 0;
    if (running.pid > 0 && waitpid(running.pid, &status, 0) == running.pid && WIFEXITED(status))
      run.exitCode = WEXITSTATUS(status);
    run.out = Read(running.outPath);
    run.err = Read(running.errPath);
    return run;
  }

  // Runs the program with `args`, a fresh data folder of its own and the environment variables `env` set.
  Outcome Start(const std::vector<std::string>& args,
                const std::vector<std::pair<std::string, std::string>>& env = {}) {
    return Wait(Launch(args, NewDataFolder(), env));
  }

 private:
  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path program_, dir_;
  int runs_ = 0, launches_ = 0;
};

}  // namespace program_testing
