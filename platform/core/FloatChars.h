#pragma once
// Floating-point numbers as text, exactly as std::to_chars writes them. Where
// the standard library lacks floating-point to_chars (some browser toolchains),
// the printf forms below stand in: they give the same characters, so numbers
// read the same in every build. Each returns the text written into `buf`.
#include <cstddef>
#include <string_view>

namespace platform::core::chars {

// The shortest scientific text that reads back as the same value ("1.5e+00").
std::string_view Shortest(float value, char* buf, size_t size);
std::string_view Shortest(double value, char* buf, size_t size);
// Fixed point with `decimals` decimals, the exact value rounded halves-to-even ("-12.50").
std::string_view Fixed(double value, int decimals, char* buf, size_t size);
// Scientific with `decimals` decimals after the first digit, rounded likewise.
std::string_view Scientific(double value, int decimals, char* buf, size_t size);

// The same through the C library's printf and strtod; what the functions above
// use where to_chars cannot serve. Kept apart so that tests compare the two.
namespace printf_form {
std::string_view Shortest(float value, char* buf, size_t size);
std::string_view Shortest(double value, char* buf, size_t size);
std::string_view Fixed(double value, int decimals, char* buf, size_t size);
std::string_view Scientific(double value, int decimals, char* buf, size_t size);
}  // namespace printf_form

}  // namespace platform::core::chars
