/*
 * Plays voices on a pool of up to 48 OpenAL sources, whose index in the pool is the channel
 * number. Start finds or makes the clip's buffer, claims the first free source and marks it busy
 * until Stop, while Update reapplies the settings to that source. The al calls act on the context
 * that Open makes current.
 */
#include "platform/audio/openal/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/openal/QuietSoundDrivers.h"
#include "platform/core/Log.h"

namespace platform::audio {

namespace {
constexpr int kChannels = 48;
ALCdevice* Device(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Context(void* p) { return static_cast<ALCcontext*>(p); }
// The engine's space is left-handed (+Z ahead), OpenAL's right-handed (-Z ahead).
void ToAl(const core::Vec3& p, float out[3]) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = -p.z;
}
}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(float referenceDistance) {
  // Has to come before the device opens, since OpenAL loads its sound drivers then.
  QuietSoundDrivers();
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    core::Log::Write("Audio: no OpenAL output device could be opened");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    core::Log::Write("Audio: the OpenAL device opened but no context could be made current");
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend());
  backend->device_ = device;
  backend->context_ = context;
  backend->referenceDistance_ = referenceDistance;
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  backend->deviceName_ = name ? name : "unnamed device";
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  // Clears any older error, so the check in the loop sees only what alGenSources did.
  alGetError();
  backend->sources_.reserve(kChannels);
  for (int i = 0; i < kChannels; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) break;  // the device offers fewer sources
    backend->sources_.push_back(source);
  }
  backend->busy_.assign(backend->sources_.size(), false);
  backend->buffers_.reserve(64);
  return backend;
}

// The order matters: a buffer still attached to a source cannot be deleted, so the sources let go
// first. The context must stop being current before it is destroyed, and the device closes last.
OpenAlBackend::~OpenAlBackend() {
  for (unsigned s : sources_) {
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
  }
  if (!sources_.empty()) alDeleteSources(ALsizei(sources_.size()), sources_.data());
  for (const Buffer& b : buffers_) alDeleteBuffers(1, &b.id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(Context(context_));
  alcCloseDevice(Device(device_));
}

// Looks the clip up by revision, so changed samples get a new buffer while voices that share a
// clip share one.
unsigned OpenAlBackend::BufferFor(const AudioClip& clip) {
  for (const Buffer& b : buffers_)
    if (b.revision == clip.Revision()) return b.id;
  if (clip.Channels() != 1 && clip.Channels() != 2) return 0;
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  const auto samples = clip.Samples();
  alBufferData(id, clip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
               ALsizei(samples.size_bytes()), clip.SampleRate());
  if (alGetError() != AL_NO_ERROR) {
    core::Log::Warn("Audio: OpenAL refused the samples of clip \"" + clip.Name() + "\"");
    alDeleteBuffers(1, &id);
    id = 0;
  }
  // A refused clip is remembered too, so it is reported once.
  buffers_.push_back({clip.Revision(), id});
  return id;
}

void OpenAlBackend::Apply(unsigned source, const Voice& voice) {
  alSourcef(source, AL_GAIN, voice.mute ? 0.0f : std::clamp(voice.volume, 0.0f, 1.0f));
  alSourcef(source, AL_PITCH, std::max(voice.pitch, kMinPitch));
  alSourcei(source, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
  // A relative source at 0, 0, 0 sits on the listener, so distance never weakens it.
  alSourcei(source, AL_SOURCE_RELATIVE, voice.spatial ? AL_FALSE : AL_TRUE);
  float p[3] = {0, 0, 0};
  if (voice.spatial) ToAl(voice.position, p);
  alSourcefv(source, AL_POSITION, p);
  // With OpenAL's default roll-off factor of 1 and a reference distance of 10, a voice 20 away is
  // heard at 10 / 20, half its gain, and one nearer than 10 at full gain.
  alSourcef(source, AL_REFERENCE_DISTANCE, referenceDistance_);
}

int OpenAlBackend::Start(const Voice& voice) {
  const unsigned buffer = BufferFor(*voice.clip);
  if (buffer == 0) return -1;
  for (size_t i = 0; i < sources_.size(); ++i) {
    if (busy_[i]) continue;
    const unsigned source = sources_[i];
    // OpenAL refuses to change the buffer of a source that is playing.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, ALint(buffer));
    Apply(source, voice);
    alSourcef(source, AL_SEC_OFFSET, float(voice.time));
    alSourcePlay(source);
    busy_[i] = true;
    return int(i);
  }
  return -1;  // every channel is taken: the voice plays on unheard
}

void OpenAlBackend::Update(const Voice& voice) {
  if (voice.channel >= 0 && size_t(voice.channel) < sources_.size()) Apply(sources_[size_t(voice.channel)], voice);
}

// Besides the destructor, only this gives a source back: one whose sound has run out stays busy
// until the audio system stops its voice.
void OpenAlBackend::Stop(const Voice& voice) {
  if (voice.channel < 0 || size_t(voice.channel) >= sources_.size()) return;
  const unsigned source = sources_[size_t(voice.channel)];
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  busy_[size_t(voice.channel)] = false;
}

void OpenAlBackend::SetListener(const core::Vec3& position, float gain) {
  float p[3];
  ToAl(position, p);
  alListenerfv(AL_POSITION, p);
  alListenerf(AL_GAIN, gain);
}

}  // namespace platform::audio
