/*
 * Fills patterns such as "{0,8:F2}" with values, using a culture's separators. FormatInto walks
 * the pattern and AppendValue sends each argument on by its kind. Floating values are printed by
 * the chars functions, split into digits and an exponent, rounded in that form and then laid out
 * as fixed, general or exponent text. The helpers append straight to the output and may leave a
 * partial result when they return false, so FormatTo and ToStringTo then put the format text in
 * its place.
 */
#include "platform/core/Format.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/core/FloatChars.h"

namespace platform::core {

namespace {

// A parsed numeric format: letter (0 for the general form) and precision (-1 when not given).
struct NumberFormat {
  char letter = 0;
  // The letter is stored in upper case; this remembers how it was typed, for the exponent sign and
  // hex digits.
  bool upper = true;
  int precision = -1;
};

// Takes one letter and at most two digits: "n2" gives N, lower case, precision 2, while "F123" and
// "0.00" give nullopt. An unknown letter passes here and is refused by the switch that uses it.
std::optional<NumberFormat> ParseNumberFormat(std::string_view text) {
  NumberFormat nf;
  if (text.empty()) return nf;
  const char c = text[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
  nf.upper = c >= 'A' && c <= 'Z';
  nf.letter = char(nf.upper ? c : c - 'a' + 'A');
  text.remove_prefix(1);
  if (text.empty()) return nf;
  if (text.size() > 2) return std::nullopt;
  int precision = 0;
  for (char d : text) {
    if (d < '0' || d > '9') return std::nullopt;
    precision = precision * 10 + (d - '0');
  }
  nf.precision = precision;
  return nf;
}

// Appends `digits` (plain decimal digits) with the culture's group separator every three digits.
void AppendGrouped(std::string& out, std::string_view digits, const Culture& culture) {
  for (size_t i = 0; i < digits.size(); ++i) {
    // The digits still to come decide: in 1234567 there are 6 left at i = 1 and 3 left at i = 4,
    // which gives 1,234,567 with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += culture.groupSeparator;
    out += digits[i];
  }
}

// A number as significant digits and a decimal exponent: 1.25 is "125", exponent 0.
struct Scientific {
  bool negative = false;
  // Room for the 781 digits AppendFloating asks for in its longest form.
  char digits[800];
  int count = 0;
  int exponent = 0;

  // The digit at decimal position k (0 = units, -1 = tenths, ...).
  char DigitAt(int k) const {
    // For 1200, stored as "12" with exponent 3, position 2 is index 1, the '2', and position 0 is
    // index 3, past the stored digits, so it reads as '0'.
    const int index = exponent - k;
    return index >= 0 && index < count ? digits[index] : '0';
  }
};

// Parses the scientific output ("-1.2345e+06"), dropping trailing zeros.
void SplitScientific(std::string_view text, Scientific& s) {
  size_t i = 0;
  s.negative = text[0] == '-';
  if (s.negative) i = 1;
  s.count = 0;
  for (; i < text.size() && text[i] != 'e'; ++i)
    if (text[i] != '.' && s.count < int(sizeof s.digits)) s.digits[s.count++] = text[i];
  s.exponent = 0;
  if (i < text.size()) {
    const char* first = text.data() + i + 1;
    // from_chars accepts a minus sign but not a plus.
    if (*first == '+') ++first;
    std::from_chars(first, text.data() + text.size(), s.exponent);
  }
  while (s.count > 1 && s.digits[s.count - 1] == '0') --s.count;
}

// Rounds to `n` significant digits, halves away from zero, as number formats
// conventionally round (0.25 with one decimal is 0.3).
void RoundSignificant(Scientific& s, int n) {
  // Missing digits read as zeros, so there is nothing to round.
  if (n >= s.count) return;
  // `n` counts from the first significant digit, so it can reach 0: 0.5 without decimals has
  // exponent -1 and n = 0. Its 5 rounds up to 1 below, while a smaller first digit becomes zero
  // here.
  if (n < 0 || (n == 0 && s.digits[0] < '5')) {
    s.digits[0] = '0';
    s.count = 1;
    s.exponent = 0;
    return;
  }
  const bool up = s.digits[n] >= '5';
  s.count = n;
  if (up) {
    // A carry turns trailing nines into zeros, which are not stored, so the digit before them is
    // raised and becomes the last: "1996" to three digits becomes "2" with the exponent still 3,
    // which is 2000.
    int i = n - 1;
    while (i >= 0 && s.digits[i] == '9') --i;
    if (i < 0) {  // 9.99 -> 10.0
      s.digits[0] = '1';
      s.count = 1;
      ++s.exponent;
    } else {
      ++s.digits[i];
      s.count = i + 1;
    }
  }
  while (s.count > 1 && s.digits[s.count - 1] == '0') --s.count;
  if (s.count == 0) {
    s.digits[0] = '0';
    s.count = 1;
  }
}

// Parses the fixed output ("-12.50") into digits and exponent, dropping
// leading and trailing zeros.
void SplitFixed(std::string_view text, Scientific& s) {
  s.negative = !text.empty() && text[0] == '-';
  if (s.negative) text.remove_prefix(1);
  const size_t dot = text.find('.');
  // Starts as the place of the first written digit, and each leading zero lowers it: "0.05" starts
  // at 0, skips two zeros and ends as "5" with exponent -2.
  int exponent = int(dot == std::string_view::npos ? text.size() : dot) - 1;
  s.count = 0;
  for (char c : text) {
    if (c == '.') continue;
    if (s.count == 0 && c == '0') {
      --exponent;
      continue;
    }
    if (s.count < int(sizeof s.digits)) s.digits[s.count++] = c;
  }
  while (s.count > 1 && s.digits[s.count - 1] == '0') --s.count;
  // Text of zeros alone stores no digit; zero is kept as a single '0', the form IsZero looks for.
  if (s.count == 0) {
    s.digits[s.count++] = '0';
    exponent = 0;
  }
  s.exponent = exponent;
}

// Fixed-point text of `value` with `decimals` decimals whose rounding the
// caller may finish: the text rounds the exact value halves-to-even, which
// differs from halves-away only at an exact tie, and a tie at the first
// dropped digit is only possible when the exact expansion has decimals + 1
// fractional digits; then the text keeps that digit for RoundSignificant.
std::string_view FixedText(double value, int decimals, char* buf, size_t size) {
  int fractionalDigits = 0;
  // Zero has no set bit to count from.
  if (value != 0) {
    int exponent = 0;
    const double mantissa = std::frexp(std::fabs(value), &exponent);
    const auto bits = uint64_t(std::ldexp(mantissa, 53));
    // A double is an odd whole number times a power of two, and 2 to the power -k needs exactly k
    // decimals. For 0.125 the mantissa is 0.5 and the exponent -2, so 52 bits trail and 53 + 2 -
    // 52 = 3. With two decimals asked, all three are kept and RoundSignificant makes 0.13.
    fractionalDigits = std::max(0, 53 - exponent - std::countr_zero(bits));
  }
  const int digits = fractionalDigits == decimals + 1 ? decimals + 1 : decimals;
  return chars::Fixed(value, digits, buf, size);
}

bool IsZero(const Scientific& s) { return s.count == 1 && s.digits[0] == '0'; }

// `minDigits` pads but does not cut: exponent 6 gives E+06 with 2 and E+006 with 3, and 308 stays
// E+308.
void AppendExponent(std::string& out, int exponent, bool upper, int minDigits) {
  out += upper ? 'E' : 'e';
  out += exponent < 0 ? '-' : '+';
  char buf[8];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, exponent < 0 ? -exponent : exponent);
  for (int n = int(end - buf); n < minDigits; ++n) out += '0';
  out.append(buf, end);
}

// Fixed point with `decimals` decimals, the integer part grouped when asked.
void AppendFixed(std::string& out, const Scientific& s, int decimals, bool grouped, const Culture& culture) {
  // The sign survives rounding to zero: -0.4 without decimals prints as -0.
  if (s.negative) out += '-';
  // The largest double has 309 digits before the point.
  char whole[400];
  int n = 0;
  // Below 1 the loop still writes the units digit, a '0'.
  for (int k = s.exponent < 0 ? 0 : s.exponent; k >= 0; --k) whole[n++] = s.DigitAt(k);
  if (grouped) {
    AppendGrouped(out, std::string_view(whole, size_t(n)), culture);
  } else {
    out.append(whole, size_t(n));
  }
  if (decimals <= 0) return;
  out += culture.decimalSeparator;
  for (int k = -1; k >= -decimals; --k) out += s.DigitAt(k);
}

// The general form: fixed when the exponent lies in (-5, threshold), otherwise d.dddE+XX.
void AppendGeneral(std::string& out, const Scientific& s, int threshold, bool upper, const Culture& culture) {
  if (s.exponent > -5 && s.exponent < threshold) {
    // Negative for whole numbers whose trailing zeros were dropped: 1200 is "12" with exponent 3,
    // so this is -2 and AppendFixed writes no fraction.
    const int decimals = s.count - 1 - s.exponent;
    AppendFixed(out, s, decimals, false, culture);
    return;
  }
  if (s.negative) out += '-';
  out += s.digits[0];
  if (s.count > 1) {
    out += culture.decimalSeparator;
    out.append(s.digits + 1, size_t(s.count - 1));
  }
  AppendExponent(out, s.exponent, upper, 2);
}

// NaN and the infinities have no digits and are written before the format is looked at. T matters
// for the shortest form, where a float needs fewer digits than the same value as a double; the
// other forms widen to double, which is exact.
template <typename T>
bool AppendFloating(std::string& out, T value, const NumberFormat& nf, const Culture& culture) {
  if (std::isnan(value)) {
    out += "NaN";
    return true;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return true;
  }
  const int precision = nf.precision;
  char buf[900];
  Scientific s;
  if ((nf.letter == 0 || nf.letter == 'G') && precision <= 0) {
    // Shortest text that reads back as the same value.
    SplitScientific(chars::Shortest(value, buf, sizeof buf), s);
    // A float of 1234567 stays fixed while 1e7 turns into 1E+07; a double switches at 1e15.
    AppendGeneral(out, s, sizeof(T) == 4 ? 7 : 15, nf.upper, culture);
    return true;
  }
  if (nf.letter == 'F' || nf.letter == 'N') {
    const int decimals = precision < 0 ? 2 : precision;
    SplitFixed(FixedText(double(value), decimals, buf, sizeof buf), s);
    // Settles the tie FixedText may have left: 2.5 without decimals arrives as "25" with exponent
    // 0, and rounding to one digit gives 3.
    if (!IsZero(s)) RoundSignificant(s, s.exponent + 1 + decimals);
    AppendFixed(out, s, decimals, nf.letter == 'N', culture);
    return true;
  }
  // The other forms round the exact decimal expansion of the value (at most 767 significant digits).
  SplitScientific(chars::Scientific(double(value), 780, buf, sizeof buf), s);
  switch (nf.letter) {
    case 'G':
      RoundSignificant(s, precision);
      AppendGeneral(out, s, precision, nf.upper, culture);
      return true;
    case 'E': {
      const int decimals = precision < 0 ? 6 : precision;
      RoundSignificant(s, decimals + 1);
      if (s.negative) out += '-';
      out += s.digits[0];
      if (decimals > 0) {
        out += culture.decimalSeparator;
        for (int i = 1; i <= decimals; ++i) out += i < s.count ? s.digits[i] : '0';
      }
      AppendExponent(out, s.exponent, nf.upper, 3);
      return true;
    }
    default:
      return false;  // D and X take integers only; anything else is unknown
  }
}

bool AppendInteger(std::string& out, int64_t value, int bytes, const NumberFormat& nf, const Culture& culture) {
  const bool negative = value < 0;
  // Negating as unsigned also works for the lowest int64_t, whose magnitude does not fit in
  // int64_t.
  const uint64_t magnitude = negative ? 0 - uint64_t(value) : uint64_t(value);
  char buf[32];
  // The returned view points into `buf`, so a second call would overwrite the first result.
  const auto digits = [&](uint64_t v, int base) {
    auto r = std::to_chars(buf, buf + sizeof buf, v, base);
    return std::string_view(buf, size_t(r.ptr - buf));
  };
  const int precision = nf.precision;
  switch (nf.letter) {
    case 0:
    case 'G':
    case 'D': {
      const std::string_view d = digits(magnitude, 10);
      // Too many digits for the precision means rounding: 12345 with G3 becomes 1.23E+04.
      if (nf.letter == 'G' && precision > 0 && int(d.size()) > precision)
        return AppendFloating(out, double(value), nf, culture);
      if (negative) out += '-';
      // The padding counts digits without the sign: -5 with D3 is -005.
      if (nf.letter == 'D' && precision > int(d.size())) out.append(size_t(precision) - d.size(), '0');
      out += d;
      return true;
    }
    case 'X': {
      // Hex shows the two's complement bits, so the argument's size matters: -1 is eight F's from
      // 4 bytes and sixteen otherwise.
      const uint64_t bits = bytes == 4 ? uint64_t(uint32_t(value)) : uint64_t(value);
      const std::string_view d = digits(bits, 16);
      if (precision > int(d.size())) out.append(size_t(precision) - d.size(), '0');
      for (char c : d) out += nf.upper && c >= 'a' ? char(c - 'a' + 'A') : c;
      return true;
    }
    case 'F':
    case 'N': {
      if (negative) out += '-';
      const std::string_view d = digits(magnitude, 10);
      if (nf.letter == 'N') {
        AppendGrouped(out, d, culture);
      } else {
        out += d;
      }
      // A whole number has no fraction, so its decimals are plain zeros and no rounding is needed.
      const int decimals = precision < 0 ? 2 : precision;
      if (decimals > 0) {
        out += culture.decimalSeparator;
        out.append(size_t(decimals), '0');
      }
      return true;
    }
    case 'E':
      return AppendFloating(out, double(value), nf, culture);
    default:
      return false;
  }
}

// Booleans and text ignore the format text, so a malformed one fails for numbers alone.
bool AppendValue(std::string& out, const FormatArg& arg, std::string_view formatText, const Culture& culture) {
  switch (arg.GetKind()) {
    case FormatArg::Kind::Bool:
      out += arg.Bool() ? "True" : "False";
      return true;
    case FormatArg::Kind::Text:
      out += arg.Text();
      return true;
    default:
      break;
  }
  const std::optional<NumberFormat> nf = ParseNumberFormat(formatText);
  if (!nf) return false;
  switch (arg.GetKind()) {
    case FormatArg::Kind::Int:
      return AppendInteger(out, arg.Int(), arg.IntBytes(), *nf, culture);
    case FormatArg::Kind::Float:
      // Kept as a float, so that 0.1f prints as 0.1 and not as 0.10000000149011612.
      return AppendFloating(out, arg.Float(), *nf, culture);
    default:
      return AppendFloating(out, arg.Double(), *nf, culture);
  }
}

// Characters (not bytes) of UTF-8 text.
size_t CodePoints(std::string_view text) {
  size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
  // once.
  for (char c : text) n += (uint8_t(c) & 0xC0) != 0x80;
  return n;
}

// Moves `i` past the digits. Fails when there is no digit or a seventh one, which keeps the value
// at 999999 or less, clear of overflow.
bool ParseNumber(std::string_view text, size_t& i, int& value) {
  const size_t start = i;
  value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    if (i - start >= 6) return false;
    value = value * 10 + (text[i++] - '0');
  }
  return i > start;
}

// A placeholder is an index, then optionally a comma with a width and a colon with a number
// format; spaces are not accepted. "{0,-6:F1}" with 2.25 writes "2.3" and three spaces, the minus
// putting the padding on the right. Doubled braces stand for one.
bool FormatInto(std::string& out, const Culture& culture, std::string_view format, std::span<const FormatArg> args) {
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      return false;  // a stray closing brace
    }
    if (c != '{') {
      // `c` is not a brace here, so the run holds at least one character and the loop moves on.
      const size_t next = format.find_first_of("{}", i);
      const size_t end = next == std::string_view::npos ? format.size() : next;
      out.append(format.substr(i, end - i));
      i = end;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    ++i;
    int index = 0;
    if (!ParseNumber(format, i, index) || size_t(index) >= args.size()) return false;
    int width = 0;
    bool left = false;
    if (i < format.size() && format[i] == ',') {
      ++i;
      if (i < format.size() && format[i] == '-') {
        left = true;
        ++i;
      }
      if (!ParseNumber(format, i, width)) return false;
    }
    std::string_view nf;
    if (i < format.size() && format[i] == ':') {
      // The number format runs to the next brace, which has to be a closing one.
      const size_t close = format.find_first_of("{}", i + 1);
      if (close == std::string_view::npos || format[close] != '}') return false;
      nf = format.substr(i + 1, close - i - 1);
      i = close;
    }
    if (i >= format.size() || format[i] != '}') return false;
    ++i;
    // The value is written directly into `out`; this mark lets its length be measured and left
    // padding be inserted before it.
    const size_t start = out.size();
    if (!AppendValue(out, args[size_t(index)], nf, culture)) return false;
    const size_t length = CodePoints(std::string_view(out).substr(start));
    if (size_t(width) > length) {
      if (left) {
        out.append(size_t(width) - length, ' ');
      } else {
        out.insert(start, size_t(width) - length, ' ');
      }
    }
  }
  return true;
}

Culture& CurrentStorage() {
  // The locale is read on first use, even when that use is SetCurrent.
  static Culture current = Culture::FromProcessLocale();
  return current;
}

}  // namespace

const Culture& Culture::Invariant() {
  static const Culture invariant;
  return invariant;
}

const Culture& Culture::Current() { return CurrentStorage(); }

// Assigned in place, so references from Current see the new separators.
void Culture::SetCurrent(Culture culture) { CurrentStorage() = std::move(culture); }

Culture Culture::FromProcessLocale() {
  Culture culture;
  // Reads the numeric locale from the environment without changing the one the process has set. If
  // that fails, the default culture stands.
  locale_t locale = newlocale(LC_NUMERIC_MASK, "", locale_t(0));
  if (!locale) return culture;
  const char* decimal = nl_langinfo_l(RADIXCHAR, locale);
  const char* group = nl_langinfo_l(THOUSEP, locale);
  if (decimal && *decimal) culture.decimalSeparator = decimal;
  if (group && *group) {
    culture.groupSeparator = group;
  } else if (culture.decimalSeparator == ",") {
    // The locale names no group separator; keep the two separators apart.
    culture.groupSeparator = ".";
  }
  // The two langinfo texts belong to the locale, so it is freed after they have been read.
  freelocale(locale);
  return culture;
}

bool FormatTo(std::string& out, const Culture& culture, std::string_view format, std::span<const FormatArg> args) {
  // `format` must not point into `out`, which is overwritten from here on.
  out.clear();
  if (FormatInto(out, culture, format, args)) return true;
  out.assign(format);
  return false;
}

bool ToStringTo(std::string& out, const FormatArg& value, std::string_view format, const Culture& culture) {
  out.clear();
  if (AppendValue(out, value, format, culture)) return true;
  out.assign(format);
  return false;
}

std::string ToString(const FormatArg& value, std::string_view format, const Culture& culture) {
  std::string out;
  // The success flag is dropped: for a bad number format the caller gets the format text back.
  ToStringTo(out, value, format, culture);
  return out;
}

}  // namespace platform::core
