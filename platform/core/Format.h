#pragma once
// Composite text formatting with numbered placeholders, for HUD labels, texts
// and log lines:
//   "{0}"        argument 0 in its general form
//   "{0:D2}"     argument 0 with a numeric format (below)
//   "{0,5}"      right-aligned in 5 characters; "{0,-5}" left-aligned
//   "{{" "}}"    a literal brace
// Numeric formats (upper or lower case letter, optional precision 0..99):
//   G[n]  general: integers in decimal; floats in their shortest round-trip
//         form (2.5 -> "2.5", 3 -> "3"), exponent form ("1E+15", "1E-05")
//         below 1e-4 or from 1e15 on (1e7 for 32-bit floats); with n, n significant digits
//   D[n]  integers only: decimal, zero-padded to n digits ("{0:D2}" of 5 -> "05")
//   F[n]  fixed point with n decimals (default 2)
//   N[n]  fixed point with group separators (default 2 decimals)
//   E[n]  exponent form with n decimals (default 6): "1.234560E+003"
//   X[n]  integers only: hexadecimal, zero-padded to n digits
// Rounding is on the exact value, halves away from zero (0.125 -> "0.13" with
// F2; 2.675 is stored as 2.67499... and gives "2.67").
// Booleans print "True" / "False" and texts print as they are; a numeric
// format on them is ignored.
//
// A malformed format (an unknown argument index, an unclosed or stray brace,
// a format letter the argument does not take) is not an exception: FormatTo
// returns false and leaves the format text itself, unchanged, in `out`;
// Format returns that same text. So a broken text shows up verbatim on screen
// instead of crashing or showing nothing.
//
// Formatting uses the invariant culture unless a culture is passed; the
// device's culture is Culture::Current(). FormatTo writes into the caller's
// string, so a label formatted every frame allocates nothing once the string
// has grown to its size.
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform::core {

// How numbers are written: the decimal and group separators (UTF-8 text).
struct Culture {
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";

  // "." and ",": the same on every device.
  static const Culture& Invariant();
  // The device's culture; at first use it is read from the process locale's
  // numeric settings (LC_ALL / LC_NUMERIC / LANG), falling back to invariant.
  static const Culture& Current();
  static void SetCurrent(Culture culture);
  // The numeric settings of the process locale, or invariant when there are none.
  static Culture FromProcessLocale();
};

// One formatting argument, held by value or by view; never allocates.
class FormatArg {
 public:
  enum class Kind { Int, Float, Double, Bool, Text };

  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v)
      : kind_(Kind::Int), int_(int64_t(v)), intBytes_(sizeof(T) > 4 ? 8 : 4) {}
  FormatArg(bool v) : kind_(Kind::Bool), bool_(v) {}
  FormatArg(float v) : kind_(Kind::Float), float_(v) {}
  FormatArg(double v) : kind_(Kind::Double), double_(v) {}
  FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
  FormatArg(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}
  FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}

  Kind GetKind() const { return kind_; }
  int64_t Int() const { return int_; }
  int IntBytes() const { return intBytes_; }
  float Float() const { return float_; }
  double Double() const { return double_; }
  bool Bool() const { return bool_; }
  std::string_view Text() const { return text_; }

 private:
  Kind kind_;
  union {
    int64_t int_;
    float float_;
    double double_;
    bool bool_;
  };
  int intBytes_ = 8;  // for hexadecimal: the width of the original integer
  std::string_view text_;
};

// Replaces `out` with `format` filled from `args`; false when the format is malformed.
bool FormatTo(std::string& out, const Culture& culture, std::string_view format, std::span<const FormatArg> args);

template <typename... A>
bool FormatTo(std::string& out, const Culture& culture, std::string_view format, const A&... args) {
  const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
  return FormatTo(out, culture, format, std::span<const FormatArg>(list));
}
template <typename... A>
bool FormatTo(std::string& out, std::string_view format, const A&... args) {
  return FormatTo(out, Culture::Invariant(), format, args...);
}

template <typename... A>
std::string Format(const Culture& culture, std::string_view format, const A&... args) {
  std::string out;
  FormatTo(out, culture, format, args...);
  return out;
}
template <typename... A>
std::string Format(std::string_view format, const A&... args) {
  return Format(Culture::Invariant(), format, args...);
}

// One value with a numeric format ("F2", "G", "" = general), like a single
// "{0:format}". Malformed formats give the format text, as above.
bool ToStringTo(std::string& out, const FormatArg& value, std::string_view format,
                const Culture& culture = Culture::Invariant());
std::string ToString(const FormatArg& value, std::string_view format = "",
                     const Culture& culture = Culture::Invariant());

}  // namespace platform::core
