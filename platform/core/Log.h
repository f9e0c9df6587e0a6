#pragma once
// The debug log: plain lines, each with a level. Every line reaches the sink
// when one is installed (tests capture them); otherwise standard error shows
// the lines at the shown level and above: warnings and errors unless the
// player asks for everything (--verbose).
#include <concepts>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace platform::core {

class Log {
 public:
  // Info: the development lines of normal play ("Load", "Saved in 3ms").
  // Warning: something is missing or damaged and the game carries on without it.
  // Error: something the player would lose or miss (a save that failed).
  enum class Level { Info, Warning, Error };

  // Receives every line with its level; built from a callable taking
  // (Level, line) or just (line).
  class Sink {
   public:
    Sink() = default;
    Sink(std::nullptr_t) {}
    template <typename F>
    requires(std::invocable<F&, Level, std::string_view> && !std::same_as<std::remove_cvref_t<F>, Sink>) Sink(F f)
        : receive_(std::move(f)) {}
    template <typename F>
    requires(std::invocable<F&, std::string_view> && !std::invocable<F&, Level, std::string_view>) Sink(F f)
        : receive_([f = std::move(f)](Level, std::string_view line) mutable { f(line); }) {}

    explicit operator bool() const { return bool(receive_); }
    void operator()(Level level, std::string_view line) const { receive_(level, line); }

   private:
    std::function<void(Level, std::string_view)> receive_;
  };

  static void Write(Level level, std::string_view line);
  static void Write(std::string_view line) { Write(Level::Info, line); }
  static void Warn(std::string_view line) { Write(Level::Warning, line); }
  static void Error(std::string_view line) { Write(Level::Error, line); }

  // Replaces the sink; an empty sink restores standard error. Returns the previous one.
  static Sink SetSink(Sink sink);
  // The lowest level standard error shows when no sink is installed (Warning at start).
  static void ShowFrom(Level lowest);
};

}  // namespace platform::core
