#pragma once
// Trigonometry that gives the same bits on every platform. The C libraries'
// single-precision functions round differently in the last place (the
// desktop's and the browser's disagree on about one argument in a hundred
// for sine), which is enough for a recorded game to play out differently.
// These work in double precision with nothing but + - * / and sqrt, which
// IEEE 754 rounds the same everywhere, and round once to float at the end;
// the results are within one unit in the last place of the exact value.
// Sin, Cos and Tan are accurate for |x| below 2^20; beyond that they stay
// repeatable and within [-1, 1] but lose accuracy.

namespace platform::core {

float Sin(float x);
float Cos(float x);
float Tan(float x);
float Asin(float x);  // NaN outside [-1, 1]
float Acos(float x);  // NaN outside [-1, 1]
float Atan(float x);
// The angle of (x, y) in (-pi, pi], with the C library's signs for zeros and infinities.
float Atan2(float y, float x);

}  // namespace platform::core
