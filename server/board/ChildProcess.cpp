/*
 * Forks and executes a program, collects its two output streams through pipes and reaps it.
 * RunProcess prepares everything that allocates before the fork, StartChild sets up descriptors
 * and limits in the child, and Drain empties the pipes in the parent until both close or the
 * deadline passes. The same deadline then bounds the wait for the exit, so a child that closes its
 * output early gets no extra time.
 */
#include "server/board/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace board {

namespace {

// An end holding -1 is not open, and the destructor skips it. Close-on-exec keeps these ends out
// of programs that other threads start meanwhile.
struct Pipe {
  int read = -1, write = -1;
  bool Open() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    read = fds[0];
    write = fds[1];
    return true;
  }
  ~Pipe() {
    if (read >= 0) close(read);
    if (write >= 0) close(write);
  }
};

// Only async-signal-safe calls between fork and exec: the server has threads.
[[noreturn]] void StartChild(char* const* argv, const ProcessLimits& limits, int out, int err) {
  const int nothing = open("/dev/null", O_RDONLY);
  // dup2 clears close-on-exec on the copies, so descriptors 0 to 2 survive the exec. It has to
  // come before close_range, which closes the originals.
  if (nothing < 0 || dup2(nothing, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
  close_range(3, ~0U, 0);  // the server's sockets and files stay the server's
  const rlim_t cpu = rlim_t(limits.seconds);
  // At the soft limit the kernel sends SIGXCPU, which Judge reads as taking too long; a child that
  // ignores it is killed a second later at the hard limit.
  const rlimit cpuLimit{cpu, cpu + 1};
  const rlimit memoryLimit{rlim_t(limits.memoryBytes), rlim_t(limits.memoryBytes)};
  const rlimit noCores{0, 0};
  setrlimit(RLIMIT_CPU, &cpuLimit);
  setrlimit(RLIMIT_AS, &memoryLimit);
  setrlimit(RLIMIT_CORE, &noCores);
  execv(argv[0], argv);
  _exit(127);
}

// Makes one read per call. Bytes over the cap are still read, or the child would block on a full
// pipe: with cap 100 and 90 kept, a read of 30 adds 10. End of file or a real error closes the
// stream; an interrupted read leaves it open.
void Drain(int fd, std::string& into, size_t cap, bool& open) {
  char buffer[65536];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n > 0) {
    into.append(buffer, std::min(size_t(n), cap - std::min(cap, into.size())));
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    open = false;
  }
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessLimits& limits) {
  ProcessResult result;
  Pipe out, err;
  if (argv.empty() || !out.Open() || !err.Open()) return result;
  // Built before the fork because allocating memory is not allowed in the child. The pointers lead
  // into `argv`, which outlives the call.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return result;
  if (pid == 0) StartChild(args.data(), limits, out.write, err.write);
  result.started = true;
  // While the parent holds a write end, its reads would never see end of file. Setting -1
  // afterwards keeps the destructor from closing a number that another thread may have been given
  // since.
  close(out.write);
  close(err.write);
  out.write = err.write = -1;

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.seconds);
  bool outOpen = true, errOpen = true;
  while (outOpen || errOpen) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      kill(pid, SIGKILL);
      break;
    }
    // poll skips a negative descriptor and reports no events for it, so a finished stream is not
    // drained again.
    pollfd fds[2] = {{outOpen ? out.read : -1, POLLIN, 0}, {errOpen ? err.read : -1, POLLIN, 0}};
    if (poll(fds, 2, int(std::min<int64_t>(left.count(), 1000))) < 0 && errno != EINTR) {
      kill(pid, SIGKILL);
      break;
    }
    if (fds[0].revents) Drain(out.read, result.output, limits.outputBytes, outOpen);
    if (fds[1].revents) Drain(err.read, result.errors, limits.outputBytes, errOpen);
  }
  // A child that closed its output may still run: wait for it until the deadline.
  int status = 0;
  for (;;) {
    // After a timeout the child has been sent SIGKILL, so a blocking wait ends soon. Otherwise the
    // loop looks every 2 ms to keep watching the deadline.
    const pid_t done = waitpid(pid, &status, result.timedOut ? 0 : WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) break;
    if (done == 0 && std::chrono::steady_clock::now() >= deadline) {
      result.timedOut = true;
      kill(pid, SIGKILL);
    } else if (done == 0) {
      usleep(2000);
    }
  }
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

}  // namespace board
