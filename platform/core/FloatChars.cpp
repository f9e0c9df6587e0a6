/*
 * Writes floating-point numbers as text into the caller's buffer, through std::to_chars where the
 * library has it and through printf_form elsewhere. The returned views point into that buffer and
 * last no longer than its contents. The buffer must hold the whole text, because the two ways
 * differ when it does not: to_chars yields an empty view, printf a cut text.
 */
#include "platform/core/FloatChars.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace platform::core::chars {

namespace printf_form {

namespace {

// `n` is the length the full text needs, which can exceed the buffer; snprintf then keeps size - 1
// characters and a terminator. `size` must be at least 1.
std::string_view Printed(int n, char* buf, size_t size) {
  if (n < 0) return {};
  return std::string_view(buf, size_t(n) < size ? size_t(n) : size - 1);
}

// The fewest decimals whose correctly rounded text reads back as the value;
// among texts of that length the correctly rounded one is the nearest.
template <typename T, typename Read>
std::string_view ShortestOf(T value, int maxDecimals, Read read, char* buf, size_t size) {
  int n = 0;
  // For 1.25 the tries are "1e+00", "1.2e+00" and "1.25e+00", and the last one reads back equal.
  for (int decimals = 0; decimals <= maxDecimals; ++decimals) {
    n = std::snprintf(buf, size, "%.*e", decimals, double(value));
    if (n < 0 || size_t(n) >= size) break;
    if (read(buf) == value) break;
  }
  return Printed(n, buf, size);
}

}  // namespace

std::string_view Shortest(float value, char* buf, size_t size) {
  // Nine significant digits, one before the point and 8 after, tell any two floats apart. Reading
  // back as float matters: 0.1f stops at "1e-01", which as a double would differ from the widened
  // value.
  return ShortestOf(value, 8, [](const char* text) { return std::strtof(text, nullptr); }, buf, size);
}

std::string_view Shortest(double value, char* buf, size_t size) {
  // A double needs up to 17 significant digits, hence 16 decimals.
  return ShortestOf(value, 16, [](const char* text) { return std::strtod(text, nullptr); }, buf, size);
}

std::string_view Fixed(double value, int decimals, char* buf, size_t size) {
  return Printed(std::snprintf(buf, size, "%.*f", decimals, value), buf, size);
}

std::string_view Scientific(double value, int decimals, char* buf, size_t size) {
  return Printed(std::snprintf(buf, size, "%.*e", decimals, value), buf, size);
}

}  // namespace printf_form

// libstdc++ and recent libc++ say they have floating-point to_chars by this macro.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

namespace {
std::string_view Written(std::to_chars_result r, char* buf) {
  return r.ec == std::errc() ? std::string_view(buf, size_t(r.ptr - buf)) : std::string_view();
}
}  // namespace

std::string_view Shortest(float value, char* buf, size_t size) {
  // Without a precision, to_chars picks the shortest text that reads back equal.
  return Written(std::to_chars(buf, buf + size, value, std::chars_format::scientific), buf);
}
std::string_view Shortest(double value, char* buf, size_t size) {
  return Written(std::to_chars(buf, buf + size, value, std::chars_format::scientific), buf);
}
std::string_view Fixed(double value, int decimals, char* buf, size_t size) {
  return Written(std::to_chars(buf, buf + size, value, std::chars_format::fixed, decimals), buf);
}
std::string_view Scientific(double value, int decimals, char* buf, size_t size) {
  return Written(std::to_chars(buf, buf + size, value, std::chars_format::scientific, decimals), buf);
}

#else

std::string_view Shortest(float value, char* buf, size_t size) { return printf_form::Shortest(value, buf, size); }
std::string_view Shortest(double value, char* buf, size_t size) { return printf_form::Shortest(value, buf, size); }
std::string_view Fixed(double value, int decimals, char* buf, size_t size) {
  return printf_form::Fixed(value, decimals, buf, size);
}
std::string_view Scientific(double value, int decimals, char* buf, size_t size) {
  return printf_form::Scientific(value, decimals, buf, size);
}

#endif

}  // namespace platform::core::chars
