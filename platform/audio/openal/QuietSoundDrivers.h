#pragma once
// The sound libraries under OpenAL print their own complaints to standard
// error: a machine without a sound card gets a dozen lines of them before the
// game can say "no sound device". Called before a device opens: OpenAL's own
// log is switched off unless the player set ALSOFT_LOGLEVEL, and the ALSA
// library's error lines go to the game's log as development lines (shown with
// --verbose).

namespace platform::audio {

void QuietSoundDrivers();

}  // namespace platform::audio
