#pragma once
// Building blocks of the sound generator: mono float buffers at one sample
// rate, oscillators, filters, envelopes, a reverb and mixing helpers. All
// noise comes from generators seeded by the caller, so every sound is rebuilt
// identically.
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Random.h"

namespace soundgen {

inline constexpr int kRate = 22050;
inline constexpr float kPi = 3.14159265358979f;

using Buffer = std::vector<float>;

inline int Samples(double seconds) { return int(std::lround(seconds * kRate)); }
inline float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }
// Exponential glide from `a` to `b` as `t` goes from 0 to 1.
inline float ExpLerp(float a, float b, float t) { return a * std::pow(b / a, std::fmin(std::fmax(t, 0.0f), 1.0f)); }

// Band-limited (PolyBLEP) oscillator; `Next(hz)` advances one sample.
class Osc {
 public:
  enum class Shape { Sine, Saw, Square, Pulse25, Triangle };
  explicit Osc(Shape shape, float phase = 0) : shape_(shape), phase_(phase) {}
  float Next(float hz);

 private:
  Shape shape_;
  float phase_;
};

// White noise in [-1, 1].
class Noise {
 public:
  explicit Noise(uint64_t seed) : random_(seed) {}
  float Next() { return random_.Range(-1.0f, 1.0f); }
  float Uniform(float min, float max) { return random_.Range(min, max); }

 private:
  platform::core::Random random_;
};

// State-variable filter (trapezoidal form): stable under fast cutoff sweeps.
class Svf {
 public:
  void Process(float in, float cutoffHz, float q);
  float Low() const { return low_; }
  float Band() const { return band_; }
  float High() const { return high_; }
  // Band-pass with unity gain at the centre.
  float BandNorm() const { return band_ / q_; }

 private:
  float ic1_ = 0, ic2_ = 0, low_ = 0, band_ = 0, high_ = 0, q_ = 1;
};

class OnePole {
 public:
  float Low(float in, float cutoffHz);
  float High(float in, float cutoffHz) { return in - Low(in, cutoffHz); }

 private:
  float z_ = 0;
};

// Attack, decay to sustain, release at `length`; linear attack, exponential-looking decays.
float Adsr(float t, float attack, float decay, float sustain, float release, float length);
// 1 at t = 0 falling by e every `tau` seconds (0 before `t` reaches 0).
inline float Decay(float t, float tau) { return t < 0 ? 0.0f : std::exp(-t / tau); }
// Linear rise over `attack` then exponential fall.
inline float Hit(float t, float attack, float tau) {
  return t < 0 ? 0.0f : (t < attack ? t / attack : Decay(t - attack, tau));
}

// A small Schroeder reverb (four damped combs, two all-passes).
class Reverb {
 public:
  Reverb(float roomSize, float damping);
  float Process(float in);

 private:
  struct Line {
    std::vector<float> data;
    size_t pos = 0;
    float filter = 0;
  };
  Line combs_[4];
  Line allPasses_[2];
  float feedback_, damping_;
};

// Adds `src` × `gain` into `dst` starting at sample `at`, growing `dst` when needed.
void MixInto(Buffer& dst, const Buffer& src, int at = 0, float gain = 1);
// Adds `src` into `dst` wrapping around its end (for seamless loops).
void MixWrapped(Buffer& dst, const Buffer& src, int at, float gain = 1);
// Mixes a reverb of the buffer back in; `tail` seconds are added for it to ring out.
void AddReverb(Buffer& b, float wet, float roomSize, float damping, float tail);
// A high-pass at about 17 Hz that takes out any offset.
void RemoveDc(Buffer& b);
void Saturate(Buffer& b, float drive);
// Scales to the given peak in dBFS.
void Normalize(Buffer& b, float peakDb);
// Short fades at both ends so nothing clicks.
void Fade(Buffer& b, float inSeconds, float outSeconds);

}  // namespace soundgen
