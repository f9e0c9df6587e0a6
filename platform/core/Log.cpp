/*
 * Lines go to the installed sink or, without one, to standard error if their level is high enough;
 * both settings sit in one static object.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace platform::core {

namespace {
struct Output {
  Log::Sink sink;
  Log::Level shownFrom = Log::Level::Warning;
};
// Built on first use, so other static initialisers can already log.
Output& CurrentOutput() {
  static Output output;
  return output;
}
}  // namespace

void Log::Write(Level level, std::string_view line) {
  const Output& output = CurrentOutput();
  if (output.sink) {
    output.sink(level, line);
    return;
  }
  if (level < output.shownFrom) return;
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentOutput().sink);
  CurrentOutput().sink = std::move(sink);
  return previous;
}

void Log::ShowFrom(Level lowest) { CurrentOutput().shownFrom = lowest; }

}  // namespace platform::core
