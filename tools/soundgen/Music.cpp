/*
 * Builds the music loop from note tables and small synthesised instruments. Each instrument
 * function renders one hit or note into its own Buffer, starting at time 0. Arrange walks the
 * bars, looks up the chord and the tune, and mixes those buffers into a shared mix at positions
 * from StepSample. MakeMusic runs Arrange twice back to back, adds echo and reverb over both
 * passes and keeps only the second. That works only if the two passes are identical, so the noise
 * seeds are constants and the generators are created afresh in each pass.
 */
#include <cstdio>
#include <cstdlib>

#include "Sounds.h"

namespace soundgen {

namespace {

// 16 bars of 4/4 at 120 beats a minute: 32 s, 16 sixteenths a bar.
constexpr int kBars = 16;
constexpr double kStepSeconds = 0.125;
constexpr int kSteps = kBars * 16;

// Rounds from the absolute step, so errors never add up. If a step were 5512.5 samples, step 2
// would land on 11025, while adding two rounded steps of 5513 would give 11026.
int StepSample(int step) { return int(std::lround(step * kStepSeconds * kRate)); }
const int kLoop = StepSample(kSteps);

struct Chord {
  float root;      // bass note, MIDI
  float triad[3];  // stab notes, MIDI
};
// The triads are inverted to stay between notes 55 and 65, so the stabs move only a little from
// chord to chord.
const Chord kAm{45, {57, 60, 64}}, kF{41, {57, 60, 65}}, kDm{38, {57, 62, 65}}, kE{40, {56, 59, 64}},
    kG{43, {55, 59, 62}};
// Needs an entry for each of the kBars bars: a missing one would be a null pointer, which Arrange
// dereferences.
const Chord* const kProgression[kBars] = {&kAm, &kF, &kDm, &kE,  &kAm, &kF, &kDm, &kE,
                                          &kF,  &kG, &kAm, &kAm, &kDm, &kE, &kAm, &kE};

struct Step {
  float note;  // MIDI, 0 = rest
  int length;  // sixteenths
};
// The tune, bar by bar, in A harmonic minor.
const std::vector<std::vector<Step>> kMelody = {
    {{76, 4}, {69, 2}, {72, 2}, {76, 2}, {74, 2}, {72, 2}, {71, 2}},
    {{72, 4}, {69, 4}, {65, 2}, {69, 2}, {72, 2}, {74, 2}},
    {{77, 4}, {76, 2}, {74, 2}, {69, 4}, {74, 2}, {77, 2}},
    {{76, 6}, {68, 2}, {71, 2}, {74, 2}, {76, 4}},
    {{81, 4}, {80, 2}, {81, 2}, {76, 4}, {72, 2}, {76, 2}},
    {{77, 4}, {76, 2}, {77, 2}, {81, 4}, {77, 2}, {72, 2}},
    {{74, 2}, {77, 2}, {81, 4}, {80, 2}, {77, 2}, {76, 2}, {74, 2}},
    {{76, 8}, {0, 4}, {71, 2}, {68, 2}},
    {{69, 2}, {72, 2}, {77, 4}, {76, 2}, {72, 2}, {69, 4}},
    {{71, 2}, {74, 2}, {79, 4}, {77, 2}, {74, 2}, {71, 4}},
    {{72, 2}, {76, 2}, {81, 4}, {80, 2}, {76, 2}, {72, 4}},
    {{81, 2}, {76, 2}, {72, 2}, {69, 2}, {76, 2}, {72, 2}, {69, 2}, {64, 2}},
    {{74, 4}, {77, 4}, {81, 4}, {86, 4}},
    {{83, 4}, {80, 4}, {76, 4}, {74, 4}},
    {{72, 2}, {71, 2}, {69, 4}, {76, 4}, {69, 4}},
    {{68, 4}, {71, 4}, {76, 6}, {0, 2}},
};

Buffer Kick() {
  Buffer b(size_t(Samples(0.35f)));
  Osc osc(Osc::Shape::Sine);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = float(i) / kRate;
    // The second term is a bare envelope with no oscillator behind it, which adds a very short
    // click to the start of the sweep.
    b[i] = osc.Next(ExpLerp(160, 45, t / 0.05f)) * Hit(t, 0.001f, 0.13f) + 0.3f * Hit(t, 0.0002f, 0.003f);
  }
  Saturate(b, 1.6f);
  return b;
}

Buffer Snare(uint64_t seed) {
  Buffer b(size_t(Samples(0.25f)));
  Noise noise(seed);
  Osc body(Osc::Shape::Triangle);
  Svf filter;
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = float(i) / kRate;
    // Advances the filter once per sample; Band and High below then read two outputs of that same
    // step.
    filter.Process(noise.Next(), 2200, 0.7f);
    b[i] = 0.8f * (filter.Band() + 0.5f * filter.High()) * Hit(t, 0.001f, 0.07f) +
           0.6f * body.Next(ExpLerp(240, 180, t / 0.05f)) * Hit(t, 0.001f, 0.045f);
  }
  return b;
}

Buffer Hat(uint64_t seed, float tau) {
  Buffer b(size_t(Samples(tau * 5)));
  Noise noise(seed);
  Svf filter;
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = float(i) / kRate;
    filter.Process(noise.Next(), 7500, 0.8f);
    b[i] = filter.High() * Hit(t, 0.0005f, tau);
  }
  return b;
}

Buffer Bass(float note, float seconds) {
  // The extra 0.05 s leaves room for the 0.03 s release. Arrange asks for 0.18 s, so the buffer
  // lasts 0.23 s and ends before the next eighth at 0.25 s.
  Buffer b(size_t(Samples(seconds + 0.05f)));
  Osc saw(Osc::Shape::Saw), sub(Osc::Shape::Square);
  Svf filter;
  const float hz = MidiToHz(note);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = float(i) / kRate;
    const float env = Adsr(t, 0.004f, 0.12f, 0.55f, 0.03f, seconds);
    filter.Process(0.8f * saw.Next(hz) + 0.2f * sub.Next(hz * 0.5f), 220 + 1600 * Decay(t, 0.07f), 2.2f);
    b[i] = filter.Low() * env;
  }
  return b;
}

Buffer Stab(const Chord& chord) {
  Buffer b(size_t(Samples(0.2f)));
  for (float note : chord.triad) {
    Osc osc(Osc::Shape::Square);
    Svf filter;
    const float hz = MidiToHz(note);
    for (size_t i = 0; i < b.size(); ++i) {
      const float t = float(i) / kRate;
      filter.Process(osc.Next(hz), 2400 * Decay(t, 0.05f) + 400, 0.9f);
      b[i] += filter.Low() * Adsr(t, 0.003f, 0.05f, 0.3f, 0.02f, 0.09f) / 3;
    }
  }
  return b;
}

// A quiet wobbling organ under the second half, for the spooky air.
Buffer Organ(const Chord& chord, float seconds) {
  Buffer b(size_t(Samples(seconds + 0.3f)));
  Osc tremolo(Osc::Shape::Sine);
  std::vector<Osc> voices;
  // Voices 0 to 2 play the chord notes an octave down; 3 to 5 double them about an octave higher
  // at half level. Each oscillator keeps its own state, so none can be shared.
  for (int i = 0; i < 6; ++i) voices.emplace_back(Osc::Shape::Triangle, 0.13f * float(i));
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = float(i) / kRate;
    float s = 0;
    for (int v = 0; v < 3; ++v) {
      const float hz = MidiToHz(chord.triad[v] - 12);
      s += voices[size_t(v)].Next(hz) + 0.5f * voices[size_t(v + 3)].Next(hz * 2.003f);
    }
    b[i] = s * Adsr(t, 0.25f, 0.5f, 0.8f, 0.25f, seconds) * (0.8f + 0.2f * tremolo.Next(6));
  }
  return b;
}

Buffer Lead(float note, float seconds) {
  Buffer b(size_t(Samples(seconds + 0.15f)));
  Osc osc(Osc::Shape::Pulse25), detune(Osc::Shape::Saw), lfo(Osc::Shape::Sine);
  Svf filter;
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = float(i) / kRate;
    // Vibrato waits 0.12 s, then deepens over 0.2 s to a quarter of a semitone. At 0.22 s it is at
    // half depth, so short notes stay nearly straight.
    const float vibrato = 0.25f * std::min(std::max(t - 0.12f, 0.0f) / 0.2f, 1.0f) * lfo.Next(5.5f);
    const float hz = MidiToHz(note + vibrato);
    const float env = Adsr(t, 0.006f, 0.15f, 0.7f, 0.06f, seconds - 0.03f);
    filter.Process(0.7f * osc.Next(hz) + 0.3f * detune.Next(hz * 1.004f), 1200 + 2600 * env, 1.1f);
    b[i] = filter.Low() * env;
  }
  return b;
}

// Plays the whole loop into `mix` starting at sample `at`.
void Arrange(Buffer& mix, int at) {
  const Buffer kick = Kick(), snare = Snare(2001), ghost = Snare(2002), hat = Hat(2003, 0.018f),
               open = Hat(2004, 0.09f);
  Noise humanise(2005);
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = *kProgression[bar];
    const int barStep = bar * 16;
    const bool fill = bar == 7 || bar == 15;
    const Buffer stab = Stab(chord);
    // Drums.
    for (int s = 0; s < 16; ++s) {
      const int pos = at + StepSample(barStep + s);
      // Bars count from 0, so the extra kick on step 14 falls in bars 3 and 11; bars 7 and 15 are
      // fills and skip it.
      if (s == 0 || s == 8 || (s == 10 && bar % 2 == 1) || (s == 14 && bar % 4 == 3 && !fill))
        MixInto(mix, kick, pos, 0.6f);
      if (s == 4 || s == 12) MixInto(mix, snare, pos, 0.55f);
      // The roll grows from 0.25 on step 12 to 0.49 on step 15, on top of the regular snare on
      // step 12.
      if (fill && s >= 12) MixInto(mix, ghost, pos, 0.25f + 0.08f * float(s - 12));
      if (s % 2 == 0) MixInto(mix, (s == 14 && bar % 2 == 1) ? open : hat, pos, s % 4 == 0 ? 0.16f : 0.11f);
      if (s % 2 == 1) MixInto(mix, hat, pos, 0.05f * humanise.Uniform(0.5f, 1));
    }
    // Bass: root and octave in eighths, a fifth and a seventh to walk on.
    const float line[8] = {0, 12, 0, 7, 0, 12, 7, 10};
    for (int e = 0; e < 8; ++e) {
      // Leaves out the bass on steps 12 and 14, clearing the last beat for the snare roll.
      if (fill && e >= 6) continue;
      MixInto(mix, Bass(chord.root + line[e], 0.18f), at + StepSample(barStep + 2 * e), 0.3f);
    }
    // Off-beat stabs, and the organ in the second half.
    for (int s : {2, 6, 10, 14}) MixInto(mix, stab, at + StepSample(barStep + s), 0.22f);
    if (bar >= 8) MixInto(mix, Organ(chord, 16 * float(kStepSeconds)), at + StepSample(barStep), 0.05f);
    // Tune.
    int s = 0;
    for (const Step& note : kMelody[size_t(bar)]) {
      if (note.note > 0)
        MixInto(mix, Lead(note.note, float(note.length * kStepSeconds)), at + StepSample(barStep + s), 0.5f);
      // Rests advance the position too. Since s restarts in each bar, a wrong length cannot shift
      // later bars, but the check below still stops the program.
      s += note.length;
    }
    if (s != 16) {
      std::fprintf(stderr, "soundgen: bar %d of the tune lasts %d sixteenths, not 16\n", bar + 1, s);
      std::exit(1);
    }
  }
}

}  // namespace

void MakeMusic(std::vector<Sound>& out) {
  // Played twice through every effect; the second pass already carries the
  // first pass's tails at its start, which makes it loop without a seam.
  Buffer mix(size_t(2 * kLoop), 0.0f);
  Arrange(mix, 0);
  Arrange(mix, kLoop);
  // Fixes the length at exactly two loops, whatever the mixing left. Tails beyond the end may go,
  // because the first pass's matching tails already sound at the start of the second.
  mix.resize(size_t(2 * kLoop));
  Buffer echo(mix.size(), 0.0f);
  const int delay = StepSample(3);
  // Starts at the delay so that the index never goes below 0. Each echo also feeds the next: a
  // note returns at 0.18 after 0.375 s, then at 0.18 * 0.4 * 0.18, about 0.013, after 0.75 s.
  for (size_t i = size_t(delay); i < mix.size(); ++i)
    echo[i] = 0.18f * (mix[i - size_t(delay)] + 0.4f * echo[i - size_t(delay)]);
  Reverb reverb(0.6f, 0.5f);
  for (size_t i = 0; i < mix.size(); ++i) {
    mix[i] += echo[i];
    mix[i] += 0.12f * reverb.Process(mix[i]);
  }
  RemoveDc(mix);
  Buffer loop(mix.begin() + kLoop, mix.end());
  Saturate(loop, 1.2f);
  // Comes after Saturate, which alters the levels, so that the final level is set last.
  Normalize(loop, -1);
  out.push_back({"music_loop.wav", std::move(loop)});
}

}  // namespace soundgen
