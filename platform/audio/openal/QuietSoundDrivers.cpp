#include "platform/audio/openal/QuietSoundDrivers.h"

#ifdef __EMSCRIPTEN__

// The browser's audio has no drivers of its own to quieten.
void platform::audio::QuietSoundDrivers() {}

#else

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"

namespace platform::audio {

namespace {

// The ALSA library's error handler and its setter, reached at run time: the
// build needs no ALSA, and a machine without it has nothing to quieten.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);

void AlsaErrorToLog(const char*, int, const char*, int, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  core::Log::Write(std::string("Audio: ALSA: ") + text);
}

void* RouteAlsaErrors() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return nullptr;
  if (auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&AlsaErrorToLog);
  return alsa;
}

}  // namespace

void QuietSoundDrivers() {
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  // Opened once and kept open: OpenAL loads the same library later and finds the handler in place.
  static void* const alsa = RouteAlsaErrors();
  static_cast<void>(alsa);
}

}  // namespace platform::audio

#endif
