#pragma once
// The debug log: plain lines, no levels. Lines go to standard error unless a
// sink is installed (tests capture them; --quiet drops them).
#include <functional>
#include <string_view>

namespace platform::core {

class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;
  static void Write(std::string_view line);
  // Replaces the sink; an empty sink restores standard error. Returns the previous one.
  static Sink SetSink(Sink sink);
};

}  // namespace platform::core
