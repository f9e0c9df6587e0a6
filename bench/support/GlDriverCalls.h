#pragma once
// Time and allocations inside the OpenGL driver, told apart from the game's
// own: Hook() points every GL function the renderer calls (through libepoxy's
// function pointers) at a wrapper that times the real call and counts its
// allocations as the driver's (bench::DriverCallScope). A function missing
// from the list is timed as the game's, so a figure of the game's own time
// errs high, never low.
#include <chrono>
#include <cstdint>

#include "bench/support/CountingAllocator.h"

namespace bench::gl_driver {

struct Totals {
  uint64_t calls = 0;
  double seconds = 0;
};

// Installs the wrappers (and Unhook takes them out again). Needs a current context.
void Hook();
void Unhook();
// Calls and time inside the driver since the program started, on the game's thread.
Totals Inside();

// A driver entry outside the GL functions (the window's buffer swap): timed and counted with them.
class Call {
 public:
  Call();
  ~Call();
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

 private:
  DriverCallScope scope_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace bench::gl_driver
