/*
 * Generates, filters and shapes mono sample buffers. Oscillators, filters and the reverb carry
 * state from one sample to the next, so each voice needs its own instance, called once per sample
 * in order. The buffer functions below them work in place on a finished sound, and their order
 * matters: anything that changes levels has to come before Normalize if the peak is to hold.
 */
#include "Dsp.h"

#include <algorithm>

namespace soundgen {

namespace {
// Correction for a step at the wrap of phase t, within one sample (dt) either side. It nears 1
// just before the wrap, is -1 at it and fades to 0 a sample away; dt = 0.1 and t = 0.05 give
// -0.25.
float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}
}  // namespace

float Osc::Next(float hz) {
  // The cap at half a cycle per sample lets a single subtraction wrap the phase, and keeps
  // PolyBlep's two ranges apart.
  const float dt = std::min(hz / kRate, 0.5f);
  float out = 0;
  switch (shape_) {
    case Shape::Sine:
      out = std::sin(2 * kPi * phase_);
      break;
    case Shape::Saw:
      out = 2 * phase_ - 1 - PolyBlep(phase_, dt);
      break;
    case Shape::Square:
    case Shape::Pulse25: {
      // The falling edge sits at `width`, so its phase is shifted to put that edge at 0 for
      // PolyBlep. At width 0.25 the mean is -0.5, and the levels become 1.5 and -0.5.
      const float width = shape_ == Shape::Pulse25 ? 0.25f : 0.5f;
      // Minus the pulse's mean, so a narrow pulse carries no offset.
      out = (phase_ < width ? 1.0f : -1.0f) + PolyBlep(phase_, dt) - PolyBlep(std::fmod(phase_ + 1 - width, 1.0f), dt) -
            (2 * width - 1);
      break;
    }
    case Shape::Triangle:
      // Its harmonics fall fast enough that the plain shape hardly aliases.
      out = 1 - 4 * std::fabs(phase_ - 0.5f);
      break;
  }
  phase_ += dt;
  if (phase_ >= 1) phase_ -= 1;
  return out;
}

void Svf::Process(float in, float cutoffHz, float q) {
  // tan() runs off to infinity at half the sample rate, so the cutoff stops at 0.45 of it, about
  // 9922 Hz.
  const float cutoff = std::clamp(cutoffHz, 20.0f, 0.45f * kRate);
  const float g = std::tan(kPi * cutoff / kRate);
  const float k = 1 / q;
  const float a1 = 1 / (1 + g * (g + k));
  const float a2 = g * a1;
  const float a3 = g * a2;
  const float v3 = in - ic2_;
  const float v1 = a1 * ic1_ + a2 * v3;
  const float v2 = ic2_ + a2 * ic1_ + a3 * v3;
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  low_ = v2;
  band_ = v1;
  high_ = in - k * v1 - v2;
  q_ = q;
}

float OnePole::Low(float in, float cutoffHz) {
  const float a = 1 - std::exp(-2 * kPi * cutoffHz / kRate);
  z_ += a * (in - z_);
  return z_;
}

float Adsr(float t, float attack, float decay, float sustain, float release, float length) {
  if (t < 0) return 0;
  float level;
  if (t < attack) {
    level = t / attack;
  } else {
    // `decay` and `release` are time constants, not durations: with sustain 0.7, the level one
    // `decay` after the attack is 0.7 + 0.3 / e, about 0.81. The floor of 1e-4 allows zero times.
    level = sustain + (1 - sustain) * std::exp(-(t - attack) / std::max(decay, 1e-4f));
  }
  if (t > length) level *= std::exp(-(t - length) / std::max(release, 1e-4f));
  return level;
}

// A roomSize from 0 to 1 gives a feedback of 0.7 to 0.98; it has to stay below 1 or the combs
// would never die away.
Reverb::Reverb(float roomSize, float damping) : feedback_(0.7f + 0.28f * roomSize), damping_(damping) {
  const int combLengths[4] = {557, 593, 641, 677};  // mutually prime, about 25-31 ms
  const int allPassLengths[2] = {277, 211};
  for (int i = 0; i < 4; ++i) combs_[i].data.assign(size_t(combLengths[i]), 0.0f);
  for (int i = 0; i < 2; ++i) allPasses_[i].data.assign(size_t(allPassLengths[i]), 0.0f);
}

float Reverb::Process(float in) {
  float out = 0;
  for (Line& c : combs_) {
    const float y = c.data[c.pos];
    c.filter = y * (1 - damping_) + c.filter * damping_;
    c.data[c.pos] = in + c.filter * feedback_;
    c.pos = (c.pos + 1) % c.data.size();
    out += y;
  }
  out *= 0.25f;
  for (Line& a : allPasses_) {
    const float y = a.data[a.pos];
    a.data[a.pos] = out + y * 0.5f;
    a.pos = (a.pos + 1) % a.data.size();
    out = y - out * 0.5f;
  }
  return out;
}

void MixInto(Buffer& dst, const Buffer& src, int at, float gain) {
  if (at < 0) at = 0;
  if (dst.size() < size_t(at) + src.size()) dst.resize(size_t(at) + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[size_t(at) + i] += src[i] * gain;
}

void MixWrapped(Buffer& dst, const Buffer& src, int at, float gain) {
  // `dst` must already have its final length and `at` must not be negative. With n = 10 and at =
  // 8, the third sample lands at index 0.
  const size_t n = dst.size();
  for (size_t i = 0; i < src.size(); ++i) dst[(size_t(at) + i) % n] += src[i] * gain;
}

void AddReverb(Buffer& b, float wet, float roomSize, float damping, float tail) {
  // The added silence goes through the reverb too, which is what lets the tail sound after the dry
  // signal ends.
  b.resize(b.size() + size_t(Samples(tail)), 0.0f);
  Reverb reverb(roomSize, damping);
  for (float& s : b) s += wet * reverb.Process(s);
}

void RemoveDc(Buffer& b) {
  float x1 = 0, y1 = 0;
  for (float& s : b) {
    const float y = s - x1 + 0.995f * y1;
    x1 = s;
    y1 = y;
    s = y;
  }
}

void Saturate(Buffer& b, float drive) {
  // Dividing by tanh(drive) maps 1 back to 1 while quieter samples rise: at drive 1.8, 0.5 becomes
  // about 0.76.
  for (float& s : b) s = std::tanh(s * drive) / std::tanh(drive);
}

void Normalize(Buffer& b, float peakDb) {
  float peak = 0;
  for (float s : b) peak = std::max(peak, std::fabs(s));
  // A silent buffer has no peak to scale from and would divide by zero.
  if (peak <= 0) return;
  const float gain = std::pow(10.0f, peakDb / 20) / peak;
  for (float& s : b) s *= gain;
}

void Fade(Buffer& b, float inSeconds, float outSeconds) {
  const size_t in = std::min(b.size(), size_t(Samples(inSeconds)));
  const size_t out = std::min(b.size(), size_t(Samples(outSeconds)));
  for (size_t i = 0; i < in; ++i) b[i] *= float(i) / float(in);
  for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= float(i) / float(out);
}

}  // namespace soundgen
