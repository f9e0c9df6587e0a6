#include "platform/core/PortableMath.h"

#include <cmath>

// Built with -ffp-contract=off (platform/CMakeLists.txt): a fused multiply-add
// rounds once where the code says twice, and would change the bits.

namespace platform::core {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kTwoOverPi = 0.63661977236758134308;
// pi/2 split so that k * kHalfPiHigh is exact for |k| < 2^20: its first 33 bits, and the rest.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr float kReduceExactlyBelow = 1 << 20;

// Taylor series on |r| <= pi/4 (a little more after rounding), Horner form;
// the first term left out is below 3e-14 of the result.
double SinKernel(double r) {
  const double z = r * r;
  const double p =
      -1.0 / 6 +
      z * (1.0 / 120 + z * (-1.0 / 5040 + z * (1.0 / 362880 + z * (-1.0 / 39916800 + z * (1.0 / 6227020800)))));
  return r + r * z * p;
}

double CosKernel(double r) {
  const double z = r * r;
  const double p =
      1.0 / 24 +
      z * (-1.0 / 720 + z * (1.0 / 40320 + z * (-1.0 / 3628800 + z * (1.0 / 479001600 + z * (-1.0 / 87178291200)))));
  return 1 - z * 0.5 + z * z * p;
}

// x = quadrant * pi/2 + r with |r| <= about pi/4.
struct Reduced {
  int quadrant;  // modulo 4, as its low two bits
  double r;
};

Reduced Reduce(float x) {
  // Beyond the split's reach, first an exact remainder by a double 2 pi: bounded and repeatable.
  const double d = std::fabs(x) < kReduceExactlyBelow ? double(x) : std::fmod(double(x), 2 * kPi);
  const double k = std::nearbyint(d * kTwoOverPi);
  if (k == 0) return {0, d};
  return {int(std::fmod(k, 4.0)), (d - k * kHalfPiHigh) - k * kHalfPiLow};
}

// Arctangent of a non-negative double: two half-angle steps,
// atan(a) = 2 atan(a / (1 + sqrt(1 + a^2))), bring a below tan(pi/16) ~ 0.199,
// where ten terms of the series leave an error below 1e-16.
double AtanNonNegative(double a) {
  const bool inverted = a > 1;
  if (inverted) a = 1 / a;
  a = a / (1 + std::sqrt(1 + a * a));
  a = a / (1 + std::sqrt(1 + a * a));
  const double z = a * a;
  double series = 1.0 / 19;
  for (int n = 17; n >= 1; n -= 2) series = 1.0 / n - z * series;
  const double angle = 4 * a * series;
  return inverted ? kHalfPi - angle : angle;
}

double Atan2Double(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const double ay = std::fabs(y), ax = std::fabs(x);
  double angle;
  if (ay == 0) {
    angle = 0;
  } else if (std::isinf(ay) && std::isinf(ax)) {
    angle = kPi / 4;
  } else {
    angle = AtanNonNegative(ay / ax);  // x = 0 gives infinity, hence pi/2
  }
  if (std::signbit(x)) angle = kPi - angle;
  return std::copysign(angle, y);
}

}  // namespace

float Sin(float x) {
  if (!std::isfinite(x)) return x - x;
  if (x == 0) return x;  // keeps the sign of zero
  const Reduced red = Reduce(x);
  switch (red.quadrant & 3) {
    case 0:
      return float(SinKernel(red.r));
    case 1:
      return float(CosKernel(red.r));
    case 2:
      return float(-SinKernel(red.r));
    default:
      return float(-CosKernel(red.r));
  }
}

float Cos(float x) {
  if (!std::isfinite(x)) return x - x;
  const Reduced red = Reduce(x);
  switch (red.quadrant & 3) {
    case 0:
      return float(CosKernel(red.r));
    case 1:
      return float(-SinKernel(red.r));
    case 2:
      return float(-CosKernel(red.r));
    default:
      return float(SinKernel(red.r));
  }
}

float Tan(float x) {
  if (!std::isfinite(x)) return x - x;
  if (x == 0) return x;
  const Reduced red = Reduce(x);
  const double s = SinKernel(red.r), c = CosKernel(red.r);
  return float((red.quadrant & 1) ? -c / s : s / c);
}

float Atan(float x) {
  const double a = AtanNonNegative(std::fabs(double(x)));
  return float(std::signbit(x) ? -a : a);
}

float Atan2(float y, float x) { return float(Atan2Double(y, x)); }

float Asin(float x) {
  const double d = x;
  if (!(std::fabs(d) <= 1)) return std::nanf("");
  return float(Atan2Double(d, std::sqrt((1 - d) * (1 + d))));
}

float Acos(float x) {
  const double d = x;
  if (!(std::fabs(d) <= 1)) return std::nanf("");
  return float(Atan2Double(std::sqrt((1 - d) * (1 + d)), d));
}

}  // namespace platform::core
