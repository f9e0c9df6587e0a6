// Writes every sound of the game as a 16-bit mono WAV into one folder and
// prints each file's length, peak and loudness so levels can be checked.
//   soundgen [output folder]   (default: assets/sounds)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "Sounds.h"
#include "platform/audio/Wav.h"

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : "assets/sounds";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::vector<soundgen::Sound> sounds;
  // Both calls finish before the first file is written, so a tune that fails the bar check in
  // MakeMusic ends the program with the folder's sounds untouched.
  soundgen::MakeEffects(sounds);
  soundgen::MakeMusic(sounds);

  std::printf("%-24s %8s %8s %8s\n", "file", "seconds", "peak dB", "rms dB");
  size_t bytes = 0;
  for (const soundgen::Sound& sound : sounds) {
    platform::audio::PcmData pcm;
    pcm.channels = 1;
    pcm.sampleRate = soundgen::kRate;
    pcm.samples.reserve(sound.samples.size());
    double sum = 0;
    float peak = 0;
    for (float s : sound.samples) {
      // Clamping comes before both the conversion and the measurements, so the table describes
      // what is written. Scaling by 32767 keeps both ends inside int16_t: 1.0 gives 32767 and -1.0
      // gives -32767.
      const float c = std::clamp(s, -1.0f, 1.0f);
      pcm.samples.push_back(int16_t(std::lround(c * 32767)));
      sum += double(c) * c;
      peak = std::max(peak, std::fabs(c));
    }
    std::string error;
    if (!platform::audio::WriteWavFile((folder / sound.file).string(), pcm, error)) {
      std::fprintf(stderr, "soundgen: %s\n", error.c_str());
      return 1;
    }
    bytes += 44 + pcm.samples.size() * 2;
    // An empty sound divides by 1 instead of 0 and gets an rms of 0. The 1e-9 floors below then
    // print -180 dB, where log10(0) would give minus infinity.
    const double rms = std::sqrt(sum / double(std::max<size_t>(sound.samples.size(), 1)));
    std::printf("%-24s %8.2f %8.1f %8.1f\n", sound.file.c_str(), double(sound.samples.size()) / soundgen::kRate,
                20 * std::log10(std::max(double(peak), 1e-9)), 20 * std::log10(std::max(rms, 1e-9)));
  }
  std::printf("%zu files, %.2f MB in %s\n", sounds.size(), double(bytes) / 1e6, folder.string().c_str());
  return 0;
}
