#pragma once
// Records every frame's input of a session, with the frame's duration, and
// plays it back exactly. Sits between the input sources and the Input: at the
// start of a frame it copies what was fed since the last frame (recording), or
// replaces it with the recorded events (playing), before the Input latches.
// The frame loops ask FrameSeconds for each frame's duration, so a replay
// runs with the durations of the recording, windowed or headless.
//
// Positions are pixels of the engine's screen, and the menus and the play
// field lay themselves out by its size, so the tape also keeps the screen
// size of every frame: a replay runs the engine's screen at the recorded size
// whatever the window (which then shows it scaled), and so plays the same
// game at any window size and headless. Mapping positions between sizes
// instead could not be exact: the menus scale with the screen while the play
// field keeps its own proportions, and a different size lays both out anew.
//
// File: "HKLTAPE2", the seed (u64), the first frame's screen width and height
// (u16 each), the frame count (u32), then per frame its duration (f64), the
// flags (u8; when the screen size changed, the new width and height follow
// as u16), and its events (u16 count, 15 bytes each), little-endian. Written
// to a temporary file and renamed into place. Tapes of the first version
// ("HKLTAPE1": no sizes) were all played on a 540 x 960 screen.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace platform::app {

class InputTape : public scene::EngineSystem {
 public:
  enum class Mode { Off, Recording, Playing };

  void StartRecording(uint64_t seed, size_t expectedFrames = 0);
  // Reads a tape to play; false with `error` set when it cannot be read or is damaged.
  bool Load(const std::string& path, std::string& error);
  // The same from a tape's bytes; `name` names it in the error.
  bool Load(std::string_view bytes, const std::string& name, std::string& error);
  // What was recorded so far, in the file's form (copies the whole tape).
  std::string Bytes() const;
  // The same added to the end of `out`.
  void AppendBytes(std::string& out) const;
  // A tape of its own of the frames from `firstFrame` on, with `seed` as its
  // seed, added to the end of `out`: one game cut out of the session.
  void AppendBytes(std::string& out, size_t firstFrame, uint64_t seed) const;
  // Writes what was recorded; false with `error` set when the file cannot be written.
  bool Save(const std::string& path, std::string& error) const;

  Mode GetMode() const { return mode_; }
  uint64_t Seed() const { return seed_; }
  size_t FrameCount() const { return frames_.size(); }
  // Playing from a game's start: the `count` events queued before the first
  // frame (those the latch before it held back) stay for that frame.
  void KeepQueued(size_t count) { leftover_ = count; }
  // Playing: true once every recorded frame has been fed.
  bool Finished() const { return mode_ == Mode::Playing && next_ >= frames_.size(); }

  // The duration of the coming frame: the recorded one when playing, else `proposed` (kept when recording).
  double FrameSeconds(double proposed);

  void OnFrameStart(scene::Engine& engine) override;
  void OnFrameEnd(scene::Engine& engine) override;

 private:
  struct Frame {
    double seconds = 0;
    uint8_t flags = 0;
    uint16_t screenWidth = kDefaultWidth, screenHeight = kDefaultHeight;
    uint32_t firstEvent = 0;
    uint32_t eventCount = 0;
  };
  static constexpr uint8_t kMousePresent = 1, kTouchSupported = 2, kScreenResized = 4;
  static constexpr uint16_t kDefaultWidth = 540, kDefaultHeight = 960;
  // Recording and loading reserve alike, so a replay lays out memory as its recording did.
  // Reads a tape from `take` (fills the bytes asked for, false at the end), of `size` bytes in all.
  bool Parse(const std::function<bool(void*, size_t)>& take, size_t size, const std::string& name, std::string& error);
  static void Reserve(std::vector<Frame>& frames, std::vector<input::Input::Event>& events, size_t expectedFrames);

  Mode mode_ = Mode::Off;
  uint64_t seed_ = 0;
  std::vector<Frame> frames_;
  std::vector<input::Input::Event> events_;
  size_t next_ = 0;            // playing: the next frame to feed
  double pendingSeconds_ = 0;  // recording: the duration of the coming frame
  size_t leftover_ = 0;        // events the last latch held back, still queued
};

}  // namespace platform::app
