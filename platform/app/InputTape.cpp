#include "platform/app/InputTape.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform::app {

namespace {

constexpr char kMagic[8] = {'H', 'K', 'L', 'T', 'A', 'P', 'E', '1'};
constexpr size_t kEventBytes = 15;
constexpr size_t kFrameHeaderBytes = 8 + 1 + 2;
constexpr uint32_t kMaxFrames = 100'000'000;

template <typename T>
void Put(std::vector<char>& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.insert(out.end(), bytes, bytes + sizeof(T));
}

// Reads from a byte buffer and remembers when it ran short.
struct Reader {
  const std::vector<char>& data;
  size_t at = 0;
  bool ok = true;
  template <typename T>
  T Get() {
    T value{};
    if (at + sizeof(T) > data.size()) {
      ok = false;
      return value;
    }
    std::memcpy(&value, data.data() + at, sizeof(T));
    at += sizeof(T);
    return value;
  }
};

}  // namespace

void InputTape::StartRecording(uint64_t seed, size_t expectedFrames) {
  mode_ = Mode::Recording;
  seed_ = seed;
  frames_.clear();
  events_.clear();
  frames_.reserve(expectedFrames);
  events_.reserve(expectedFrames * 2);
}

double InputTape::FrameSeconds(double proposed) {
  if (mode_ == Mode::Playing) return next_ < frames_.size() ? frames_[next_].seconds : proposed;
  pendingSeconds_ = proposed;
  return proposed;
}

void InputTape::OnFrameStart(scene::Engine& engine) {
  auto* input = engine.Get<input::Input>();
  if (!input || mode_ == Mode::Off) return;
  const auto queued = input->Queued();
  const size_t from = leftover_ < queued.size() ? leftover_ : queued.size();
  if (mode_ == Mode::Recording) {
    Frame f;
    f.seconds = pendingSeconds_;
    f.flags = uint8_t((input->MousePresent() ? kMousePresent : 0) | (input->TouchSupported() ? kTouchSupported : 0));
    f.firstEvent = uint32_t(events_.size());
    f.eventCount = uint32_t(queued.size() - from);
    events_.insert(events_.end(), queued.begin() + long(from), queued.end());
    frames_.push_back(f);
    return;
  }
  // Playing: what the window or a script fed in this frame gives way to the tape.
  input->DropQueuedFrom(from);
  if (next_ >= frames_.size()) return;
  const Frame& f = frames_[next_++];
  input->SetMousePresent((f.flags & kMousePresent) != 0);
  input->SetTouchSupported((f.flags & kTouchSupported) != 0);
  for (uint32_t i = 0; i < f.eventCount; ++i) input->FeedEvent(events_[f.firstEvent + i]);
}

void InputTape::OnFrameEnd(scene::Engine& engine) {
  if (auto* input = engine.Get<input::Input>()) leftover_ = input->Queued().size();
}

bool InputTape::Save(const std::string& path, std::string& error) const {
  std::vector<char> out;
  out.reserve(24 + frames_.size() * kFrameHeaderBytes + events_.size() * kEventBytes);
  out.insert(out.end(), std::begin(kMagic), std::end(kMagic));
  Put<uint64_t>(out, seed_);
  Put<uint32_t>(out, uint32_t(frames_.size()));
  for (const Frame& f : frames_) {
    Put<double>(out, f.seconds);
    Put<uint8_t>(out, f.flags);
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
  const std::string temp = path + ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file.write(out.data(), std::streamsize(out.size())) || !file.flush()) {
      error = "cannot write the replay " + path;
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = "cannot write the replay " + path + ": " + ec.message();
    return false;
  }
  return true;
}

bool InputTape::Load(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read the replay " + path;
    return false;
  }
  const std::vector<char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (data.size() < sizeof(kMagic) || std::memcmp(data.data(), kMagic, sizeof(kMagic)) != 0) {
    error = "not a replay file: " + path;
    return false;
  }
  Reader r{data, sizeof(kMagic)};
  const uint64_t seed = r.Get<uint64_t>();
  const uint32_t count = r.Get<uint32_t>();
  if (!r.ok || count > kMaxFrames || count > (data.size() - r.at) / kFrameHeaderBytes) {
    error = "the replay " + path + " is damaged (frame count)";
    return false;
  }
  std::vector<Frame> frames;
  std::vector<input::Input::Event> events;
  frames.reserve(count);
  for (uint32_t n = 0; n < count && r.ok; ++n) {
    Frame f;
    f.seconds = r.Get<double>();
    f.flags = r.Get<uint8_t>();
    f.eventCount = r.Get<uint16_t>();
    f.firstEvent = uint32_t(events.size());
    if (!(f.seconds >= 0 && f.seconds < 3600)) r.ok = false;
    for (uint32_t i = 0; i < f.eventCount && r.ok; ++i) {
      input::Input::Event e{};
      const uint8_t kind = r.Get<uint8_t>(), phase = r.Get<uint8_t>(), down = r.Get<uint8_t>();
      e.code = r.Get<int32_t>();
      e.position.x = r.Get<float>();
      e.position.y = r.Get<float>();
      if (kind > uint8_t(input::Input::EventKind::Key) || phase > uint8_t(input::TouchPhase::Canceled) || down > 1)
        r.ok = false;
      // Codes index the Input's tables: a button or key out of range must not reach them.
      if (kind == uint8_t(input::Input::EventKind::MouseButton) &&
          (e.code < 0 || e.code >= input::Input::kMouseButtons))
        r.ok = false;
      if (kind == uint8_t(input::Input::EventKind::Key) && (e.code < 0 || e.code >= int(input::Key::Count)))
        r.ok = false;
      e.kind = input::Input::EventKind(kind);
      e.phase = input::TouchPhase(phase);
      e.down = down == 1;
      events.push_back(e);
    }
    frames.push_back(f);
  }
  if (!r.ok || r.at != data.size()) {
    error = "the replay " + path + " is damaged (frame " + std::to_string(frames.size()) + ")";
    return false;
  }
  mode_ = Mode::Playing;
  seed_ = seed;
  frames_ = std::move(frames);
  events_ = std::move(events);
  next_ = 0;
  return true;
}

}  // namespace platform::app
