#pragma once
// Runs a program to its end under limits: a wall-clock time (killed when it
// is over), CPU seconds and address space (set on the child before it
// starts), and returns what it printed. Standard input is empty; standard
// error is kept too, its last lines telling why a run failed.
#include <cstdint>
#include <string>
#include <vector>

namespace board {

struct ProcessLimits {
  int seconds = 120;                       // wall clock, and CPU seconds
  int64_t memoryBytes = int64_t(4) << 30;  // address space
  size_t outputBytes = 1 << 20;            // more is read and thrown away
};

struct ProcessResult {
  bool started = false;
  bool timedOut = false;
  int exitCode = -1;  // -1 when it did not exit by itself
  int signal = 0;     // the signal that ended it, if one did
  std::string output, errors;
};

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessLimits& limits);

}  // namespace board
