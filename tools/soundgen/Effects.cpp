/*
 * Synthesises the game's sound effects and appends each to a list as a file name with its samples.
 * Small helpers make raw layers such as thumps, swishes, rings and rumbles; the recipes mix these
 * at chosen offsets and gains, often saturate the sum or add reverb, and hand it to Done for the
 * final clean-up and peak level. No state is shared between recipes: oscillators and filters are
 * local, and the noise seeds are fixed numbers, so changing one recipe leaves the others' samples
 * as they were.
 */
#include <algorithm>

#include "Sounds.h"

namespace soundgen {

namespace {

// A sine whose pitch glides exponentially from `from` to `to` over `glide` seconds.
Buffer Thump(float from, float to, float glide, float tau, float seconds) {
  Buffer b(size_t(Samples(seconds)));
  Osc osc(Osc::Shape::Sine);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = float(i) / kRate;
    // ExpLerp clamps its position, so the pitch stays at `to` once `glide` has passed. The glide
    // is even in ratio: from 95 to 58 Hz, the halfway pitch is about 74 Hz, not 76.5. The 2 ms
    // attack keeps the start from clicking.
    b[i] = osc.Next(ExpLerp(from, to, t / glide)) * Hit(t, 0.002f, tau);
  }
  return b;
}

// Noise through a band-pass whose centre moves from `from` over `peak` to `to`.
Buffer Swish(uint64_t seed, float seconds, float from, float peak, float to, float q, float peakAt) {
  Buffer b(size_t(Samples(seconds)));
  Noise noise(seed);
  Svf filter;
  for (size_t i = 0; i < b.size(); ++i) {
    // Here t is the fraction of the whole sound, not seconds, and `peakAt` is measured the same
    // way: 0.35 of a 0.22 s swish puts the peak at 0.077 s.
    const float t = float(i) / kRate / seconds;
    const float centre = t < peakAt ? ExpLerp(from, peak, t / peakAt) : ExpLerp(peak, to, (t - peakAt) / (1 - peakAt));
    filter.Process(noise.Next(), centre, q);
    // Both branches reach 1 at `peakAt`, so the loudest moment coincides with the filter's turning
    // point and the envelope has no jump there.
    const float env = t < peakAt ? std::pow(t / peakAt, 1.5f) : std::pow(1 - (t - peakAt) / (1 - peakAt), 2.0f);
    b[i] = filter.BandNorm() * env;
  }
  return b;
}

// Inharmonic partials with their own decays: bells, blades, metal.
struct Partial {
  // `ratio` multiplies Ring's base frequency, `gain` is linear, and `tau` is the time in seconds
  // to fall to 1/e.
  float ratio, gain, tau;
};
Buffer Ring(float base, const std::vector<Partial>& partials, float seconds, float beatHz = 0) {
  Buffer b(size_t(Samples(seconds)));
  for (const Partial& p : partials) {
    // Each partial is a pair of sines, the second `beatHz` higher, so their sum swells and fades
    // that many times a second. With no beat the phase offset of 0.3 is constant and merely lowers
    // the level to about 0.59.
    Osc a(Osc::Shape::Sine), c(Osc::Shape::Sine, 0.3f);
    for (size_t i = 0; i < b.size(); ++i) {
      const float t = float(i) / kRate;
      const float hz = base * p.ratio;
      b[i] += p.gain * Hit(t, 0.001f, p.tau) * 0.5f * (a.Next(hz) + c.Next(hz + beatHz));
    }
  }
  return b;
}

// Wet droplets: short falling chirps scattered over `spread` seconds.
Buffer Droplets(uint64_t seed, int count, float spread, float lowHz, float highHz) {
  // Used as a source of random parameters here, not as sound. The order of the draws is part of
  // the result: one more draw would change all the droplets after it.
  Noise random(seed);
  Buffer b;
  for (int d = 0; d < count; ++d) {
    // The power crowds the droplets towards the start: a draw of 0.5 lands at about 0.33 of the
    // spread.
    const float at = spread * std::pow(random.Uniform(0, 1), 1.6f);
    const float from = random.Uniform(lowHz, highHz);
    const float length = random.Uniform(0.015f, 0.04f);
    Buffer drop(size_t(Samples(length)));
    Osc osc(Osc::Shape::Sine);
    for (size_t i = 0; i < drop.size(); ++i) {
      const float t = float(i) / kRate;
      drop[i] = osc.Next(ExpLerp(from, from * 0.45f, t / length)) * Hit(t, 0.002f, length * 0.35f);
    }
    // Later droplets are quieter, down to about 0.23 of their drawn gain at the end of the spread.
    // MixInto grows the buffer, so the length depends on where the droplets fall.
    MixInto(b, drop, Samples(at), random.Uniform(0.25f, 0.6f) * (1 - at / (spread * 1.3f)));
  }
  return b;
}

// Noise low-passed with a cutoff falling from `from` to `to` over the sound.
Buffer Rumble(uint64_t seed, float seconds, float from, float to, float attack, float tau, float q = 0.8f) {
  Buffer b(size_t(Samples(seconds)));
  Noise noise(seed);
  Svf filter;
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = float(i) / kRate;
    filter.Process(noise.Next(), ExpLerp(from, to, t / seconds), q);
    b[i] = filter.Low() * Hit(t, attack, tau);
  }
  return b;
}

// A plucked note of `shape` through a low-pass that closes as it decays.
Buffer Note(Osc::Shape shape, float hz, float seconds, float attack, float tau, float brightness, float vibrato = 0) {
  Buffer b(size_t(Samples(seconds)));
  Osc osc(shape), lfo(Osc::Shape::Sine);
  Svf filter;
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = float(i) / kRate;
    // One envelope drives both loudness and cutoff. At 880 Hz and brightness 3 the cutoff starts
    // near 3520 Hz and sinks towards 880; brightness 0 holds it at the note's own pitch.
    const float env = Hit(t, attack, tau);
    // `vibrato` is a depth in semitones, eased in over the first 0.15 s so that the note starts in
    // tune.
    const float wobble = vibrato * std::min(t / 0.15f, 1.0f) * lfo.Next(5.5f);
    filter.Process(osc.Next(hz * std::pow(2.0f, wobble / 12)), hz * (1 + brightness * env), 0.9f);
    b[i] = filter.Low() * env;
  }
  return b;
}

// The last step for a sound. Normalize comes last because removing the offset and fading both can
// alter the peak; the fades follow RemoveDc so that the ends still reach zero.
Sound Done(std::string file, Buffer b, float peakDb = -1) {
  RemoveDc(b);
  Fade(b, 0.001f, 0.01f);
  Normalize(b, peakDb);
  return {std::move(file), std::move(b)};
}

void Slices(std::vector<Sound>& out) {
  struct Variant {
    float seconds, from, peak, to, q, peakAt;
    float shingHz;  // 0: air only
  };
  const Variant variants[] = {
      {0.22f, 500, 4200, 1200, 1.6f, 0.35f, 0},
      {0.28f, 400, 3200, 900, 2.2f, 0.45f, 0},
      {0.18f, 800, 5200, 1800, 1.3f, 0.3f, 3900},
      {0.32f, 350, 3800, 700, 1.8f, 0.4f, 3100},
  };
  int n = 0;
  for (const Variant& v : variants) {
    // `n` is raised only when the file is named, so the seeds run from 100 to 103 while the names
    // run from 01 to 04.
    Buffer b = Swish(100 + uint64_t(n), v.seconds, v.from, v.peak, v.to, v.q, v.peakAt);
    if (v.shingHz > 0) {
      Buffer shing = Ring(v.shingHz, {{1, 1, 0.06f}, {1.51f, 0.5f, 0.04f}, {2.13f, 0.3f, 0.03f}}, v.seconds + 0.1f, 7);
      // The metal ring enters at 80% of the way to the swish's peak: for the 0.18 s variant at
      // 0.043 s, ahead of the peak at 0.054 s. It outlasts the swish by design of its extra 0.1 s,
      // so the buffer grows.
      MixInto(b, shing, Samples(v.seconds * v.peakAt * 0.8f), 0.22f);
    }
    out.push_back(Done("slice_0" + std::to_string(++n) + ".wav", std::move(b), -3));
  }
}

void Splats(std::vector<Sound>& out) {
  // The number varies the whole recipe: from n = 1 to 4 the thump's start rises from 125 to 170 Hz
  // and rings longer, the noise starts duller (2900 down to 2000 Hz), and the droplets go from 8
  // to 14.
  for (int n = 1; n <= 4; ++n) {
    const uint64_t seed = 200 + uint64_t(n);
    Buffer b = Thump(110.0f + 15 * float(n), 42, 0.09f, 0.08f + 0.02f * float(n), 0.35f);
    Buffer wet = Rumble(seed, 0.4f, 3200.0f - 300 * float(n), 350, 0.003f, 0.09f, 1.6f);
    MixInto(b, wet, 0, 0.9f);
    // The multiplied seed gives the droplets a random sequence other than the rumble's.
    MixInto(b, Droplets(seed * 7, 6 + 2 * n, 0.3f, 500, 1400), Samples(0.02f), 0.55f);
    Saturate(b, 1.8f);
    out.push_back(Done("splat_0" + std::to_string(n) + ".wav", std::move(b), -2));
  }
}

// Zombie moans: a rough saw voice gliding down through moving vowel formants.
void Moans(std::vector<Sound>& out) {
  // Centre frequencies in Hz of the three band-passes that shape the voice.
  struct Vowel {
    float f1, f2, f3;
  };
  const Vowel uh{520, 1190, 2390}, oh{570, 840, 2410}, ooh{320, 870, 2240}, ah{730, 1090, 2440};
  struct Variant {
    float seconds, fromHz, toHz;
    Vowel a, b;
    float growl;
  };
  const Variant variants[] = {
      {1.6f, 118, 84, uh, ooh, 0.35f}, {1.9f, 96, 70, ah, oh, 0.5f},   {1.3f, 135, 92, oh, uh, 0.3f},
      {2.2f, 104, 66, ah, ooh, 0.6f},  {1.5f, 150, 110, uh, oh, 0.4f},
  };
  int n = 0;
  for (const Variant& v : variants) {
    Noise noise(300 + uint64_t(n));
    Buffer b(size_t(Samples(v.seconds)));
    Osc voice(Osc::Shape::Saw), sub(Osc::Shape::Saw), growl(Osc::Shape::Sine), wander(Osc::Shape::Sine, 0.2f);
    Svf f1, f2, f3;
    OnePole breathSmooth;
    for (size_t i = 0; i < b.size(); ++i) {
      const float t = float(i) / kRate;
      const float k = t / v.seconds;
      // The power makes the pitch fall faster at the start than at the end; the slow sine then
      // sways it by 2.5% either way.
      const float pitch = ExpLerp(v.fromHz, v.toHz, std::pow(k, 0.7f)) * (1 + 0.025f * wander.Next(2.3f));
      // Amplitude modulation at half the pitch, which makes alternate cycles differ and the voice
      // rasp. The factor swings between 1 and 1 - growl, so a growl of 0.6 dips to 0.4.
      const float rough = 1 - v.growl * 0.5f * (1 + growl.Next(pitch * 0.5f));
      const float source = (0.75f * voice.Next(pitch) + 0.35f * sub.Next(pitch * 0.5f)) * rough +
                           0.25f * breathSmooth.Low(noise.Next(), 3000);
      // The first vowel holds for 20% of the moan, glides into the second, and the second holds
      // from 80% on.
      const float m = std::clamp((k - 0.2f) / 0.6f, 0.0f, 1.0f);
      f1.Process(source, v.a.f1 + (v.b.f1 - v.a.f1) * m, 8);
      f2.Process(source, v.a.f2 + (v.b.f2 - v.a.f2) * m, 10);
      f3.Process(source, v.a.f3 + (v.b.f3 - v.a.f3) * m, 12);
      // The sine rises to 1 at k = 0.3125 (0.5 s into a 1.6 s moan) and is held there by the min;
      // the power then brings the sound down to silence.
      const float env = std::sin(kPi * std::min(k * 1.6f, 0.5f)) * std::pow(1 - k, 0.6f);
      b[i] = (f1.BandNorm() + 0.6f * f2.BandNorm() + 0.25f * f3.BandNorm()) * env;
    }
    AddReverb(b, 0.25f, 0.6f, 0.4f, 0.4f);
    out.push_back(Done("moan_0" + std::to_string(++n) + ".wav", std::move(b), -2));
  }
}

void Brain(std::vector<Sound>& out) {
  Buffer b = Thump(90, 50, 0.12f, 0.1f, 0.6f);
  // Four overlapping noise grains 50 ms apart, each starting duller than the last (1800, 1550,
  // 1300, 1050 Hz) and all closing to 260 Hz. The high q gives them a wet, vowel-like tone.
  for (int g = 0; g < 4; ++g) {
    Noise noise(400 + uint64_t(g));
    Buffer grain(size_t(Samples(0.22f)));
    Svf filter;
    for (size_t i = 0; i < grain.size(); ++i) {
      const float t = float(i) / kRate;
      filter.Process(noise.Next(), ExpLerp(1800.0f - 250 * float(g), 260, t / 0.2f), 5);
      grain[i] = filter.BandNorm() * Hit(t, 0.01f, 0.06f);
    }
    MixInto(b, grain, Samples(0.05f * float(g)), 0.7f);
  }
  MixInto(b, Droplets(410, 9, 0.4f, 400, 1100), Samples(0.06f), 0.5f);
  Saturate(b, 1.5f);
  out.push_back(Done("brain_squish.wav", std::move(b), -2));
}

void Barrel(std::vector<Sound>& out) {
  Buffer thunk = Thump(95, 58, 0.06f, 0.16f, 0.6f);
  MixInto(thunk, Ring(182, {{1, 1, 0.22f}, {1.72f, 0.6f, 0.15f}, {2.61f, 0.35f, 0.1f}, {3.9f, 0.2f, 0.07f}}, 0.6f), 0,
          0.45f);
  // A 50 ms burst of bright noise marks the moment of impact; the thump and ring carry the body.
  MixInto(thunk, Rumble(500, 0.05f, 6000, 1500, 0.0005f, 0.01f), 0, 0.5f);
  Saturate(thunk, 1.4f);
  out.push_back(Done("barrel_thunk.wav", std::move(thunk)));

  Buffer boom = Thump(70, 28, 0.5f, 0.45f, 2.0f);
  MixInto(boom, Rumble(510, 2.0f, 5000, 150, 0.004f, 0.45f), 0, 1.2f);
  Noise crackle(520);
  // Seventy 20 ms crackles over the blast. Their seeds run from 530 to 599, right up to the 600
  // used by Gun, so a higher count would repeat that noise.
  for (int c = 0; c < 70; ++c) {
    // Squaring bunches the crackles near the start: a draw of 0.5 gives 0.35 s, not 0.7.
    const float at = 1.4f * std::pow(crackle.Uniform(0, 1), 2.0f);
    MixInto(boom, Rumble(530 + uint64_t(c), 0.02f, 7000, 2500, 0.0005f, 0.004f), Samples(at),
            crackle.Uniform(0.2f, 0.8f) * (1 - at / 1.6f));
  }
  // Saturation precedes the reverb, so the blast is distorted but its tail is not.
  Saturate(boom, 2.5f);
  AddReverb(boom, 0.3f, 0.8f, 0.5f, 0.6f);
  out.push_back(Done("barrel_explosion.wav", std::move(boom)));
}

void Gun(std::vector<Sound>& out) {
  Buffer b = Thump(160, 48, 0.08f, 0.07f, 0.5f);
  Buffer crack(size_t(Samples(0.25f)));
  Noise noise(600);
  Svf high;
  for (size_t i = 0; i < crack.size(); ++i) {
    const float t = float(i) / kRate;
    // Only the high-pass output is used: a crack above about 1800 Hz that dies within a few
    // hundredths of a second, leaving the low end to the thump and rumble.
    high.Process(noise.Next(), 1800, 0.7f);
    crack[i] = high.High() * Hit(t, 0.0005f, 0.012f);
  }
  MixInto(b, crack, 0, 1.3f);
  MixInto(b, Rumble(601, 0.4f, 3000, 300, 0.001f, 0.06f), 0, 1.0f);
  Saturate(b, 3);
  AddReverb(b, 0.35f, 0.7f, 0.3f, 0.5f);
  out.push_back(Done("gun_shot.wav", std::move(b)));
}

void Cleaver(std::vector<Sound>& out) {
  // The 1.7 Hz beat makes the long ring shimmer slowly, about once every 0.6 s. A short swish over
  // its start supplies the blade's movement.
  Buffer b =
      Ring(620, {{1, 1, 0.9f}, {2.32f, 0.7f, 0.6f}, {4.25f, 0.45f, 0.4f}, {6.63f, 0.3f, 0.25f}, {9.38f, 0.2f, 0.15f}},
           1.6f, 1.7f);
  MixInto(b, Swish(700, 0.12f, 2500, 6000, 4000, 2.5f, 0.3f), 0, 0.8f);
  AddReverb(b, 0.2f, 0.7f, 0.3f, 0.4f);
  out.push_back(Done("cleaver_ring.wav", std::move(b), -2));
}

// Slow motion: a tone and a wind sweeping down (time slows) or up (time returns).
Buffer TimeSweep(uint64_t seed, bool down, float seconds) {
  Buffer b(size_t(Samples(seconds)));
  Osc a(Osc::Shape::Saw), c(Osc::Shape::Saw, 0.5f);
  Noise noise(seed);
  Svf tone, air;
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = float(i) / kRate;
    // k runs from 0 to 1 when slowing down and from 1 to 0 when speeding up, so the same glides
    // serve both directions.
    const float k = down ? t / seconds : 1 - t / seconds;
    const float hz = ExpLerp(520, 95, k);
    // The second saw is 0.7% sharp, which beats at about 3.6 Hz when the pitch is 520 Hz and slows
    // as it falls.
    tone.Process(0.5f * (a.Next(hz) + c.Next(hz * 1.007f)), ExpLerp(4500, 350, k), 2.5f);
    air.Process(noise.Next(), ExpLerp(3500, 300, k), 3);
    // The downward sweep starts almost at once and dies away; the upward one swells and closes in
    // its last 50 ms, so neither ends abruptly.
    const float env = down ? std::min(t / 0.04f, 1.0f) * std::pow(1 - t / seconds, 0.8f)
                           : std::pow(t / seconds, 1.5f) * std::min((seconds - t) / 0.05f, 1.0f);
    b[i] = (0.7f * tone.Low() + 0.6f * air.BandNorm()) * env;
  }
  AddReverb(b, 0.3f, 0.8f, 0.4f, 0.5f);
  return b;
}

void Interface(std::vector<Sound>& out) {
  // Three layers a few milliseconds long: a high sine tick, a lower triangle for body and a tiny
  // noise burst for the contact.
  Buffer click = Note(Osc::Shape::Sine, 1900, 0.06f, 0.0005f, 0.008f, 0);
  MixInto(click, Note(Osc::Shape::Triangle, 620, 0.06f, 0.0005f, 0.015f, 1), 0, 0.6f);
  MixInto(click, Rumble(800, 0.004f, 9000, 6000, 0.0002f, 0.001f), 0, 0.4f);
  out.push_back(Done("ui_click.wav", std::move(click), -3));

  Buffer beep = Note(Osc::Shape::Square, 880, 0.25f, 0.004f, 0.09f, 3);
  AddReverb(beep, 0.15f, 0.4f, 0.3f, 0.15f);
  out.push_back(Done("countdown_beep.wav", std::move(beep), -3));

  Buffer go;
  // An A major chord over the 440 Hz square below. Its lowest note, 81, is 880 Hz, the pitch of
  // the countdown beep, so the start signal follows on in key.
  for (float note : {81.0f, 85.0f, 88.0f, 93.0f})
    MixInto(go, Note(Osc::Shape::Saw, MidiToHz(note), 0.8f, 0.006f, 0.3f, 4, 0.25f), 0, 0.3f);
  MixInto(go, Note(Osc::Shape::Square, MidiToHz(69), 0.8f, 0.004f, 0.2f, 2), 0, 0.3f);
  AddReverb(go, 0.25f, 0.6f, 0.3f, 0.3f);
  out.push_back(Done("countdown_go.wav", std::move(go), -2));
}

void GameOver(std::vector<Sound>& out) {
  // A sad trombone falling by semitones, the last note long and wobbling, over a low drum.
  Buffer b = Thump(80, 45, 0.3f, 0.5f, 1.2f);
  // MIDI numbers, played an octave lower by the - 12 below: 64 sounds as 52, about 165 Hz.
  const float notes[] = {64, 63, 62, 61};
  const float lengths[] = {0.42f, 0.42f, 0.42f, 1.6f};
  float at = 0.15f;
  for (int i = 0; i < 4; ++i) {
    const float len = lengths[i];
    // The extra 0.2 s holds the release, which starts 0.05 s before `len` ends and overlaps the
    // next note.
    Buffer note(size_t(Samples(len + 0.2f)));
    Osc saw(Osc::Shape::Saw), lfo(Osc::Shape::Sine);
    Svf wah;
    for (size_t s = 0; s < note.size(); ++s) {
      const float t = float(s) / kRate;
      const float wobble = i == 3 ? 0.35f * std::min(t / 0.3f, 1.0f) * lfo.Next(5) : 0;
      const float hz = MidiToHz(notes[i] - 12 + wobble);
      const float env = Adsr(t, 0.03f, 0.2f, 0.7f, 0.08f, len - 0.05f);
      // The filter opens with the envelope, from 300 up to 2100 Hz, for a brassy attack. On the
      // last note a slow sine also scales that opening between 0.2 and 1, the wah of the mute.
      wah.Process(saw.Next(hz), 300 + 1800 * env * (i == 3 ? 0.6f + 0.4f * std::sin(t * 9) : 1), 3);
      note[s] = wah.Low() * env;
    }
    MixInto(b, note, Samples(at), 0.8f);
    at += len;
  }
  AddReverb(b, 0.3f, 0.7f, 0.4f, 0.8f);
  out.push_back(Done("game_over.wav", std::move(b)));
}

// A bright rising arpeggio; `notes` are MIDI numbers played `step` seconds apart.
Buffer Jingle(const std::vector<float>& notes, float step, float last, Osc::Shape shape) {
  Buffer b;
  for (size_t i = 0; i < notes.size(); ++i) {
    const bool final = i + 1 == notes.size();
    // Notes before the last run for two steps and so overlap the next one; the last runs for
    // `last` seconds, decays over 40% of that and gets vibrato.
    MixInto(b,
            Note(shape, MidiToHz(notes[i]), final ? last : step * 2, 0.003f, final ? last * 0.4f : step, 3,
                 final ? 0.2f : 0),
            Samples(step * float(i)), 0.5f);
  }
  // The echo needs a copy: MixInto grows and writes its target, so the source must not be the same
  // buffer.
  Buffer echo = b;
  MixInto(b, echo, Samples(0.12f), 0.3f);
  AddReverb(b, 0.2f, 0.6f, 0.3f, 0.3f);
  return b;
}

void Scoring(std::vector<Sound>& out) {
  out.push_back(Done("powerup.wav", Jingle({69, 73, 76, 81, 85, 88}, 0.055f, 0.45f, Osc::Shape::Square), -2));

  Buffer headshot = Thump(140, 60, 0.05f, 0.06f, 0.3f);
  // The bell enters 30 ms after the thump, so the impact is heard first.
  MixInto(headshot, Ring(1568, {{1, 1, 0.35f}, {2.76f, 0.4f, 0.2f}, {5.4f, 0.2f, 0.1f}}, 0.7f), Samples(0.03f), 0.5f);
  Saturate(headshot, 1.5f);
  out.push_back(Done("headshot.wav", std::move(headshot), -2));

  Buffer perfect = Jingle({84, 88, 91, 96}, 0.07f, 0.6f, Osc::Shape::Triangle);
  // The bell falls on the fourth note (3 steps of 0.07 s = 0.21 s) and matches its pitch: MIDI 96
  // is 2093 Hz.
  MixInto(perfect, Ring(2093, {{1, 1, 0.4f}, {2.0f, 0.5f, 0.3f}, {3.0f, 0.3f, 0.2f}}, 0.8f, 3), Samples(0.21f), 0.25f);
  out.push_back(Done("perfect.wav", std::move(perfect), -2));

  out.push_back(Done("multiplier_up.wav", Jingle({76, 83, 88}, 0.05f, 0.25f, Osc::Shape::Pulse25), -3));

  Buffer reset(size_t(Samples(0.5f)));
  Osc saw(Osc::Shape::Saw);
  Svf wah;
  for (size_t i = 0; i < reset.size(); ++i) {
    const float t = float(i) / kRate;
    // Pitch and cutoff sink together and reach their lowest at 0.45 s, just after the envelope's
    // release begins at 0.42 s.
    wah.Process(saw.Next(ExpLerp(420, 90, t / 0.45f)), ExpLerp(2500, 250, t / 0.45f), 4);
    reset[i] = wah.Low() * Adsr(t, 0.01f, 0.3f, 0.6f, 0.05f, 0.42f);
  }
  out.push_back(Done("multiplier_reset.wav", std::move(reset), -3));

  Buffer time = Ring(1760, {{1, 1, 0.25f}, {2.0f, 0.3f, 0.15f}, {3.01f, 0.15f, 0.08f}}, 0.5f);
  // The second chime comes 0.11 s later and a fifth higher (2637 / 1760 is about 1.5), while the
  // first still rings.
  MixInto(time, Ring(2637, {{1, 1, 0.3f}, {2.0f, 0.3f, 0.15f}}, 0.6f), Samples(0.11f), 0.9f);
  out.push_back(Done("time_bonus.wav", std::move(time), -3));

  // The swish peaks late, at 0.55 of 0.45 s or about 0.25 s, so the launch swells after the thump
  // at its start.
  Buffer launch = Swish(900, 0.45f, 180, 900, 500, 1.2f, 0.55f);
  MixInto(launch, Thump(75, 50, 0.1f, 0.08f, 0.3f), 0, 0.6f);
  out.push_back(Done("launch.wav", std::move(launch), -4));
}

}  // namespace

// Appends to `out` without clearing it. The order of the calls decides only the order of the list.
void MakeEffects(std::vector<Sound>& out) {
  Slices(out);
  Splats(out);
  Moans(out);
  Brain(out);
  Barrel(out);
  Gun(out);
  Cleaver(out);
  out.push_back(Done("slowmo_down.wav", TimeSweep(1000, true, 1.1f)));
  out.push_back(Done("slowmo_up.wav", TimeSweep(1001, false, 0.8f)));
  Interface(out);
  GameOver(out);
  Scoring(out);
}

}  // namespace soundgen
