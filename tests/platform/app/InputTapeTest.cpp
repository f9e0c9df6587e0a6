#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/app/HeadlessLoop.h"
#include "platform/app/InputTape.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/RenderSystem.h"

namespace {

using platform::app::InputTape;
using platform::input::Input;
using platform::input::Key;
using platform::input::ScriptedInput;
using platform::render::RenderSystem;
namespace fs = std::filesystem;

// What the game saw of the input in one frame.
struct Seen {
  float mx, my;
  bool held, pressed, released, escapeUp, focus;
  int touches;
  float tx, ty;
  double realTime;
  int screenWidth, screenHeight;
  bool operator==(const Seen&) const = default;
};

// Watches the input once the Input has latched it.
struct Watcher : platform::scene::EngineSystem {
  void OnFrameStart(platform::scene::Engine& engine) override {
    const Input& in = *engine.Get<Input>();
    Seen s{in.MousePosition().x,
           in.MousePosition().y,
           in.GetMouseButton(0),
           in.GetMouseButtonDown(0),
           in.GetMouseButtonUp(0),
           in.GetKeyUp(Key::Escape),
           in.HasFocus(),
           in.TouchCount(),
           0,
           0,
           engine.Time().RealTime(),
           engine.Get<RenderSystem>()->ScreenWidth(),
           engine.Get<RenderSystem>()->ScreenHeight()};
    if (in.TouchCount() > 0) {
      s.tx = in.GetTouch(0).position.x;
      s.ty = in.GetTouch(0).position.y;
    }
    seen.push_back(s);
  }
  std::vector<Seen> seen;
};

struct TapeEngine {
  explicit TapeEngine(bool scripted) {
    if (scripted) script = &engine.AddSystem<ScriptedInput>();
    tape = &engine.AddSystem<InputTape>();
    engine.AddSystem<Input>();
    watcher = &engine.AddSystem<Watcher>();
    screen = &engine.AddSystem<RenderSystem>();
  }
  void Run(int frames, const std::function<void(int64_t)>& beforeFrame = {}) {
    platform::app::HeadlessSettings run;
    run.frames = frames;
    // Uneven durations, as a window would give them.
    run.frameSecondsOf = [this](double step) { return tape->FrameSeconds(step * (1 + 0.1 * (n++ % 3))); };
    platform::app::RunHeadless(engine, run, beforeFrame);
  }
  platform::scene::Engine engine;
  ScriptedInput* script = nullptr;
  InputTape* tape;
  Watcher* watcher;
  RenderSystem* screen;
  int n = 0;
};

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path TempFile(const char* name) {
  return fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
}

TEST(InputTapeTest, AReplayShowsTheGameTheSameInputAndFrameTimes) {
  const fs::path file = TempFile("hl-tape-");
  std::vector<Seen> recorded;
  std::string bytes;
  {
    TapeEngine rec(true);
    rec.tape->StartRecording(42);
    rec.script->MouseStroke({10, 20}, {300, 400}, 6, 2);
    rec.script->Click({50, 60}, 3);  // overlaps the stroke: events held back across latches
    rec.script->FingerStroke(0, {100, 100}, {120, 500}, 4, 10);
    rec.script->KeyPress(Key::Escape, 12);
    // The window goes to the background and back between two frames, during the finger stroke.
    rec.Run(30, [&rec](int64_t frame) {
      if (frame != 11) return;
      rec.engine.Get<Input>()->FeedFocus(false);
      rec.engine.Get<Input>()->FeedFocus(true);
    });
    std::string error;
    ASSERT_TRUE(rec.tape->Save(file.string(), error)) << error;
    recorded = rec.watcher->seen;
    bytes = rec.tape->Bytes();
  }
  EXPECT_EQ(bytes, ReadAll(file)) << "the tape in memory is the file's";
  // From the file, and from the bytes in memory (as a recorded game holds them).
  for (const bool inMemory : {false, true}) {
    TapeEngine play(false);
    std::string error;
    ASSERT_TRUE(inMemory ? play.tape->Load(bytes, "game", error) : play.tape->Load(file.string(), error)) << error;
    EXPECT_EQ(play.tape->Seed(), 42u);
    ASSERT_EQ(play.tape->FrameCount(), 30u);
    play.Run(30);
    EXPECT_TRUE(play.tape->Finished());
    ASSERT_EQ(play.watcher->seen.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i) EXPECT_EQ(play.watcher->seen[i], recorded[i]) << "frame " << i;
  }
  EXPECT_EQ(std::count_if(recorded.begin(), recorded.end(), [](const Seen& s) { return !s.focus; }), 1);
  fs::remove(file);
}

// A game is cut out of the session's tape from its first frame: with the
// input held across the frame before it and the frame's running times, the
// cut replays alone to what the session saw from there, strokes and events
// held back over the cut included.
TEST(InputTapeTest, AGameCutOutOfTheSessionReplaysAloneFromItsFirstFrame) {
  constexpr int kCut = 7, kFrames = 20;
  std::vector<Seen> recorded;
  std::string cut;
  Input::HeldState held;
  std::vector<Input::Event> queued;
  {
    TapeEngine rec(true);
    rec.tape->StartRecording(42);
    rec.script->MouseStroke({10, 20}, {300, 400}, 8, 2);  // held over the cut
    rec.script->FingerStroke(1, {100, 100}, {120, 500}, 5, 5);
    rec.Run(kFrames, [&](int64_t frame) {
      // A key pressed and released between the two frames before the cut: its release waits for the latch after.
      if (frame == kCut - 1) {
        rec.engine.Get<Input>()->FeedKey(Key::Escape, true);
        rec.engine.Get<Input>()->FeedKey(Key::Escape, false);
      }
      if (frame != kCut) return;
      ASSERT_EQ(rec.tape->FrameCount(), size_t(kCut));
      const Input& input = *rec.engine.Get<Input>();
      held = input.Held();
      queued.assign(input.Queued().begin(), input.Queued().end());
    });
    recorded = rec.watcher->seen;
    rec.tape->AppendBytes(cut, kCut, 77);
  }
  ASSERT_TRUE(held.mouseButtons[0]);
  ASSERT_FALSE(queued.empty());
  ASSERT_EQ(held.touches.size(), 1u);
  TapeEngine play(false);
  std::string error;
  ASSERT_TRUE(play.tape->Load(cut, "game", error)) << error;
  EXPECT_EQ(play.tape->Seed(), 77u);
  ASSERT_EQ(play.tape->FrameCount(), size_t(kFrames - kCut));
  play.engine.Time().SetRunningTimes(0, recorded[kCut - 1].realTime);
  Input& input = *play.engine.Get<Input>();
  input.RestoreHeld(held);
  for (const Input::Event& e : queued) input.FeedEvent(e);
  play.tape->KeepQueued(queued.size());
  play.Run(kFrames - kCut);
  ASSERT_EQ(play.watcher->seen.size(), size_t(kFrames - kCut));
  for (size_t i = 0; i < play.watcher->seen.size(); ++i)
    EXPECT_EQ(play.watcher->seen[i], recorded[kCut + i]) << "frame " << kCut + i;
}

struct ScreenSize {
  int width, height;
};

// The window is resized while the session is recorded, and the replay runs in
// windows of other sizes: every frame runs on the screen it was recorded on.
TEST(InputTapeTest, AReplayRunsEachFrameOnTheScreenItWasRecordedOnWhateverTheWindow) {
  const fs::path file = TempFile("hl-tape-sizes-");
  // The window's size from a frame on.
  const std::vector<std::pair<int64_t, ScreenSize>> resizes = {{0, {540, 960}}, {3, {1080, 1920}}, {5, {960, 540}}};
  std::vector<Seen> recorded;
  {
    TapeEngine rec(true);
    rec.tape->StartRecording(5);
    rec.script->MouseStroke({900, 500}, {20, 1800}, 6, 1);
    rec.Run(8, [&rec, &resizes](int64_t frame) {
      for (const auto& [from, size] : resizes)
        if (frame == from) rec.screen->SetScreenSize(size.width, size.height);
    });
    std::string error;
    ASSERT_TRUE(rec.tape->Save(file.string(), error)) << error;
    recorded = rec.watcher->seen;
  }
  ASSERT_EQ(recorded.size(), 8u);
  EXPECT_EQ(recorded[2].screenWidth, 540);
  EXPECT_EQ(recorded[4].screenHeight, 1920);
  EXPECT_EQ(recorded[7].screenWidth, 960);
  for (const ScreenSize window : {ScreenSize{540, 960}, ScreenSize{333, 777}}) {
    TapeEngine play(false);
    std::string error;
    ASSERT_TRUE(play.tape->Load(file.string(), error)) << error;
    // The window sets its size before every frame, as the windowed loop does.
    play.Run(8, [&play, window](int64_t) { play.screen->SetScreenSize(window.width, window.height); });
    ASSERT_EQ(play.watcher->seen.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i)
      EXPECT_EQ(play.watcher->seen[i], recorded[i])
          << "frame " << i << " in " << window.width << " x " << window.height;
  }
  fs::remove(file);
}

// Tapes of the first version hold no screen size: they were recorded on a 540 x 960 screen and replay on one.
TEST(InputTapeTest, ATapeWithoutScreenSizesReplaysOnTheDefaultScreen) {
  const fs::path file = TempFile("hl-tape-v1-");
  {
    std::ofstream out(file, std::ios::binary);
    auto put = [&out](auto value) { out.write(reinterpret_cast<const char*>(&value), sizeof value); };
    out.write("HKLTAPE1", 8);
    put(uint64_t(9)), put(uint32_t(2));
    // A frame with the mouse present and one move to (100, 200), then a frame without events.
    put(1.0 / 60), put(uint8_t(1)), put(uint16_t(1));
    put(uint8_t(Input::EventKind::MouseMove)), put(uint8_t(1)), put(uint8_t(0)), put(int32_t(0));
    put(100.0f), put(200.0f);
    put(1.0 / 60), put(uint8_t(1)), put(uint16_t(0));
  }
  TapeEngine play(false);
  std::string error;
  ASSERT_TRUE(play.tape->Load(file.string(), error)) << error;
  EXPECT_EQ(play.tape->Seed(), 9u);
  play.Run(2, [&play](int64_t) { play.screen->SetScreenSize(1080, 1920); });
  ASSERT_EQ(play.watcher->seen.size(), 2u);
  for (const Seen& s : play.watcher->seen) {
    EXPECT_EQ(s.screenWidth, 540);
    EXPECT_EQ(s.screenHeight, 960);
    EXPECT_EQ(s.mx, 100.0f);
    EXPECT_EQ(s.my, 200.0f);
  }
  fs::remove(file);
}

// A recording asked for more frames than memory holds starts anyway and grows as it goes.
TEST(InputTapeTest, ARecordingOfAnyLengthStartsAndGrowsWithTheSession) {
  for (size_t expected : {size_t(1'000'000'000), size_t(4'000'000'000), size_t(std::numeric_limits<int64_t>::max())}) {
    TapeEngine rec(true);
    rec.tape->StartRecording(3, expected);
    rec.script->Click({5, 6}, 1);
    rec.Run(4);
    EXPECT_EQ(rec.tape->FrameCount(), 4u) << expected;
  }
}

TEST(InputTapeTest, DamagedOrMissingTapesAreRefusedWithAReason) {
  const fs::path file = TempFile("hl-tape-bad-");
  {
    TapeEngine rec(true);
    rec.tape->StartRecording(7);
    rec.script->KeyPress(Key::Escape);
    rec.Run(3);
    std::string error;
    ASSERT_TRUE(rec.tape->Save(file.string(), error));
  }
  const auto size = fs::file_size(file);
  const std::string copy = file.string() + ".case";
  struct Case {
    const char* what;
    std::uintmax_t keep;  // bytes kept from the start
    int setAt;            // where `bytes` are written over the tape's, or -1
    std::string bytes;
  };
  // The header is 24 bytes: the magic, the seed, the screen width and height, the frame count.
  // Byte 38 is the key event's code (frame header 11, then kind, phase, down).
  for (const Case& c : {Case{"cut short", size - 3, -1, ""}, Case{"no header", 4, -1, ""},
                        Case{"bad code", size, 38, "\xFF"}, Case{"no screen width", size, 16, std::string(2, '\0')}}) {
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    fs::resize_file(copy, c.keep);
    if (c.setAt >= 0) {
      std::fstream f(copy, std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(c.setAt);
      f.write(c.bytes.data(), std::streamsize(c.bytes.size()));
    }
    for (const bool inMemory : {false, true}) {
      InputTape tape;
      std::string error;
      EXPECT_FALSE(inMemory ? tape.Load(ReadAll(copy), "game", error) : tape.Load(copy, error)) << c.what;
      EXPECT_FALSE(error.empty()) << c.what;
      EXPECT_EQ(tape.GetMode(), InputTape::Mode::Off) << c.what;
    }
  }
  InputTape tape;
  std::string error;
  EXPECT_FALSE(tape.Load(file.string() + ".missing", error));
  fs::remove(file);
  fs::remove(copy);
}

// A link planted where a tape's temporary file once went: saving must not
// write through it.
TEST(InputTapeTest, SaveNeverFollowsAPlantedLink) {
  const fs::path file = TempFile("hl-tape-link-");
  const fs::path victim = TempFile("hl-tape-victim-");
  std::ofstream(victim) << "victim";
  fs::create_symlink(victim, file.string() + ".tmp");
  TapeEngine rec(true);
  rec.tape->StartRecording(7);
  rec.Run(3);
  std::string error;
  ASSERT_TRUE(rec.tape->Save(file.string(), error)) << error;
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "victim");
  EXPECT_FALSE(fs::is_symlink(file));
  InputTape tape;
  EXPECT_TRUE(tape.Load(file.string(), error)) << error;
  for (const fs::path& p : {file, victim, fs::path(file.string() + ".tmp")}) fs::remove(p);
}

}  // namespace
