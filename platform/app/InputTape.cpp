/*
 * Records each frame's duration, screen size, device flags and input events, and feeds them back
 * later in place of live input. Frames lie in one vector and events in another, each frame
 * pointing at its run of events by first index and count. For every frame FrameSeconds is to be
 * called first, then OnFrameStart, then OnFrameEnd. AppendBytes and Parse are the two sides of the
 * file format, so a change to one needs the same change in the other.
 */
#include "platform/app/InputTape.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <span>

#include "platform/render/RenderSystem.h"
#include "platform/storage/Files.h"

namespace platform::app {

namespace {

constexpr char kMagic[8] = {'H', 'K', 'L', 'T', 'A', 'P', 'E', '2'};
// The first version, without screen sizes; still read.
constexpr char kMagicWithoutSizes[8] = {'H', 'K', 'L', 'T', 'A', 'P', 'E', '1'};
// Kind, phase and down take one byte each, the code four and the two coordinates four each: 3 + 4
// + 8 = 15.
constexpr size_t kEventBytes = 15;
// Magic, seed, width, height and frame count, 24 bytes in all.
constexpr size_t kHeaderBytes = 8 + 8 + 2 + 2 + 4;
// Seconds, flags and event count: 11 bytes. A frame that changes the screen size takes four more,
// so this is the least a frame can occupy.
constexpr size_t kFrameHeaderBytes = 8 + 1 + 2;
constexpr uint32_t kMaxFrames = 100'000'000;
// A session reserves room for at most this many frames (18 minutes at 60 Hz)
// and grows beyond it as it records, so no frame count asks for more memory
// up front than a long session uses.
constexpr size_t kReservedFrames = 1 << 16;

// Copies the value's bytes in the machine's own order. The size written follows from T, which is
// why callers spell the type out.
template <typename T>
void Put(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

}  // namespace

// Asking for 100 frames reserves 100 frames and 200 events; asking for 100,000 reserves 65,536 and
// 131,072.
void InputTape::Reserve(std::vector<Frame>& frames, std::vector<input::Input::Event>& events, size_t expectedFrames) {
  const size_t reserved = std::min(expectedFrames, kReservedFrames);
  frames.reserve(reserved);
  events.reserve(reserved * 2);
}

void InputTape::StartRecording(uint64_t seed, size_t expectedFrames) {
  mode_ = Mode::Recording;
  seed_ = seed;
  frames_.clear();
  events_.clear();
  Reserve(frames_, events_, expectedFrames);
}

// Must run before the same frame's OnFrameStart: when recording it leaves the duration there to be
// stored, and when playing it reads the entry at next_, which OnFrameStart then moves past. Beyond
// the tape's end the proposed duration is used.
double InputTape::FrameSeconds(double proposed) {
  if (mode_ == Mode::Playing) return next_ < frames_.size() ? frames_[next_].seconds : proposed;
  pendingSeconds_ = proposed;
  return proposed;
}

void InputTape::OnFrameStart(scene::Engine& engine) {
  auto* input = engine.Get<input::Input>();
  if (!input || mode_ == Mode::Off) return;
  auto* screen = engine.Get<render::RenderSystem>();
  const auto queued = input->Queued();
  // Events below this index were already queued when the last frame ended, so they are not this
  // frame's. With 2 left over and 5 queued, the last 3 are new; if the queue has shrunk below the
  // leftover, none are.
  const size_t from = leftover_ < queued.size() ? leftover_ : queued.size();
  if (mode_ == Mode::Recording) {
    Frame f;
    f.seconds = pendingSeconds_;
    f.flags = uint8_t((input->MousePresent() ? kMousePresent : 0) | (input->TouchSupported() ? kTouchSupported : 0));
    if (screen) {
      f.screenWidth = uint16_t(std::min(screen->ScreenWidth(), int(UINT16_MAX)));
      f.screenHeight = uint16_t(std::min(screen->ScreenHeight(), int(UINT16_MAX)));
    }
    // Taken before the insert, while the size is still the index of this frame's first event.
    f.firstEvent = uint32_t(events_.size());
    f.eventCount = uint32_t(queued.size() - from);
    events_.insert(events_.end(), queued.begin() + long(from), queued.end());
    frames_.push_back(f);
    return;
  }
  // Playing: what the window or a script fed in this frame gives way to the tape.
  input->DropQueuedFrom(from);
  // Comes after the drop on purpose: once the tape has run out, newly queued live events are still
  // discarded.
  if (next_ >= frames_.size()) return;
  const Frame& f = frames_[next_++];
  // The frame runs on the screen it was recorded on, whatever size the window has.
  if (screen) screen->SetScreenSize(f.screenWidth, f.screenHeight);
  input->SetMousePresent((f.flags & kMousePresent) != 0);
  input->SetTouchSupported((f.flags & kTouchSupported) != 0);
  for (uint32_t i = 0; i < f.eventCount; ++i) input->FeedEvent(events_[f.firstEvent + i]);
}

// Remembers how many events outlast the frame, so that the next OnFrameStart neither records them
// twice nor drops them.
void InputTape::OnFrameEnd(scene::Engine& engine) {
  if (auto* input = engine.Get<input::Input>()) leftover_ = input->Queued().size();
}

std::string InputTape::Bytes() const {
  std::string out;
  AppendBytes(out);
  return out;
}

void InputTape::AppendBytes(std::string& out) const { AppendBytes(out, 0, seed_); }

// Writes the tape from firstFrame to the end as a complete tape of its own, under the given seed.
// A firstFrame past the end gives a header with no frames.
void InputTape::AppendBytes(std::string& out, size_t firstFrame, uint64_t seed) const {
  const std::span<const Frame> frames = std::span(frames_).subspan(std::min(firstFrame, frames_.size()));
  const size_t events = frames.empty() ? 0 : events_.size() - frames.front().firstEvent;
  out.reserve(out.size() + kHeaderBytes + frames.size() * kFrameHeaderBytes + events * kEventBytes);
  out.append(std::begin(kMagic), std::end(kMagic));
  Put<uint64_t>(out, seed);
  // The size so far: the first frame's, or the default for a tape without frames.
  uint16_t width = frames.empty() ? kDefaultWidth : frames.front().screenWidth;
  uint16_t height = frames.empty() ? kDefaultHeight : frames.front().screenHeight;
  Put<uint16_t>(out, width);
  Put<uint16_t>(out, height);
  Put<uint32_t>(out, uint32_t(frames.size()));
  for (const Frame& f : frames) {
    // A size is written only where it differs from the frame before. For widths 1280, 1280, 1920
    // at equal height, only the third frame carries one; the first never does, as the header was
    // taken from it.
    const bool resized = f.screenWidth != width || f.screenHeight != height;
    width = f.screenWidth;
    height = f.screenHeight;
    Put<double>(out, f.seconds);
    Put<uint8_t>(out, uint8_t(f.flags | (resized ? kScreenResized : 0)));
    if (resized) {
      Put<uint16_t>(out, f.screenWidth);
      Put<uint16_t>(out, f.screenHeight);
    }
    Put<uint16_t>(out, uint16_t(f.eventCount));
    for (uint32_t i = 0; i < f.eventCount; ++i) {
      const auto& e = events_[f.firstEvent + i];
      Put<uint8_t>(out, uint8_t(e.kind));
      Put<uint8_t>(out, uint8_t(e.phase));
      Put<uint8_t>(out, e.down ? 1 : 0);
      Put<int32_t>(out, e.code);
      Put<float>(out, e.position.x);
      Put<float>(out, e.position.y);
    }
  }
}

bool InputTape::Save(const std::string& path, std::string& error) const {
  const std::string out = Bytes();
  std::string why;
  if (!storage::Files::Replace(path, std::span(reinterpret_cast<const uint8_t*>(out.data()), out.size()),
                               storage::Backup::None, why)) {
    error = "the replay is not written: " + why;
    return false;
  }
  return true;
}

// Reads the file in small pieces straight into the tape, reserving what a
// recording of the same length reserves: a replay then leaves memory laid out
// as its recording did (see the header).
bool InputTape::Load(const std::string& path, std::string& error) {
  // Opened the storage's way, so a FIFO or device is refused instead of waited on.
  std::string why;
  const int fd = storage::Files::OpenToRead(path, why);
  std::FILE* file = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
  // Once fdopen succeeds the stream owns the descriptor and fclose closes both; if it fails, the
  // descriptor has to be closed by hand.
  if (!file) {
    if (fd >= 0) ::close(fd);
    error = why.empty() ? "cannot read the replay " + path : "the replay cannot be read: " + why;
    return false;
  }
  // Has to come before any other operation on the stream. Unbuffered, reads go straight to their
  // destination.
  std::setvbuf(file, nullptr, _IONBF, 0);
  std::fseek(file, 0, SEEK_END);
  const long size = std::ftell(file);
  std::fseek(file, 0, SEEK_SET);
  const bool read = Parse([file](void* to, size_t bytes) { return std::fread(to, 1, bytes, file) == bytes; },
                          size_t(size < 0 ? 0 : size), path, error);
  std::fclose(file);
  return read;
}

bool InputTape::Load(std::string_view bytes, const std::string& name, std::string& error) {
  size_t at = 0;
  return Parse(
      [&](void* to, size_t count) {
        // Since `at` never passes the size, the subtraction cannot wrap, whereas `at + count`
        // could.
        if (bytes.size() - at < count) return false;
        std::memcpy(to, bytes.data() + at, count);
        at += count;
        return true;
      },
      bytes.size(), name, error);
}

// Reads through `take`, which reports whether it delivered all the bytes asked for. Everything
// goes into locals and is moved into the members only after the last check, so a failed load
// leaves the current tape and mode as they were.
bool InputTape::Parse(const std::function<bool(void*, size_t)>& take, size_t size, const std::string& name,
                      std::string& error) {
  auto fail = [&](const char* what, size_t frame) {
    error = "the replay " + name + " is damaged (" + what + (frame ? " at frame " + std::to_string(frame) : "") + ")";
    return false;
  };
  auto get = [&take](auto& value) { return take(&value, sizeof value); };
  char magic[sizeof(kMagic)];
  const bool read = take(magic, sizeof magic);
  const bool sized = read && std::memcmp(magic, kMagic, sizeof kMagic) == 0;
  if (!sized && !(read && std::memcmp(magic, kMagicWithoutSizes, sizeof kMagic) == 0)) {
    error = "not a replay file: " + name;
    return false;
  }
  uint64_t seed = 0;
  uint32_t count = 0;
  // The screen size so far: a frame keeps the one before it unless it says it changed.
  uint16_t width = kDefaultWidth, height = kDefaultHeight;
  if (!get(seed) || (sized && (!get(width) || !get(height)))) return fail("header", 0);
  if (width == 0 || height == 0) return fail("screen size", 0);
  // A damaged count must not reserve more than the tape can hold.
  const size_t start = sizeof magic + sizeof seed + (sized ? 2 * sizeof width : 0) + sizeof count;
  // Bounds the count by the bytes left: a 46-byte file with a 24-byte header has room for (46 -
  // 24) / 11 = 2 frames. The min keeps a size smaller than the header from wrapping around.
  if (!get(count) || count > kMaxFrames || count > (size - std::min(size, start)) / kFrameHeaderBytes)
    return fail("frame count", 0);
  std::vector<Frame> frames;
  std::vector<input::Input::Event> events;
  Reserve(frames, events, count);
  for (uint32_t n = 0; n < count; ++n) {
    Frame f;
    uint16_t eventCount = 0;
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!get(f.seconds) || !get(f.flags) || !(f.seconds >= 0 && f.seconds < 3600)) return fail("frame", n + 1);
    if (sized && (f.flags & kScreenResized) != 0 && (!get(width) || !get(height) || width == 0 || height == 0))
      return fail("screen size", n + 1);
    // Drops the resize bit along with unknown ones. AppendBytes works it out afresh, and a stale
    // bit would announce a size that is not written.
    f.flags &= kMousePresent | kTouchSupported;
    f.screenWidth = width;
    f.screenHeight = height;
    if (!get(eventCount)) return fail("frame", n + 1);
    f.firstEvent = uint32_t(events.size());
    f.eventCount = eventCount;
    for (uint32_t i = 0; i < f.eventCount; ++i) {
      uint8_t kind = 0, phase = 0, down = 0;
      input::Input::Event e{};
      if (!get(kind) || !get(phase) || !get(down) || !get(e.code) || !get(e.position.x) || !get(e.position.y))
        return fail("event", n + 1);
      // Checked on the raw numbers, before they become enum values.
      if (down > 1 || !input::Input::EventInRange(kind, phase, e.code)) return fail("event", n + 1);
      e.kind = input::Input::EventKind(kind);
      e.phase = input::TouchPhase(phase);
      e.down = down == 1;
      events.push_back(e);
    }
    frames.push_back(f);
  }
  char extra;
  // A successful read here means there is data after the last frame.
  if (take(&extra, 1)) return fail("trailing bytes", 0);
  mode_ = Mode::Playing;
  seed_ = seed;
  frames_ = std::move(frames);
  events_ = std::move(events);
  next_ = 0;
  return true;
}

}  // namespace platform::app
