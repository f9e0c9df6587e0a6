#pragma once
// Records each game on its own, so that it replays alone, without the menus
// and games before it: the board server replays a submitted game this way,
// and anyone can replay a board's entry with `hacklands --replay`.
//
// Every game starts the same way, whatever came before it in the run: when
// the game scene is built, the shared random generator is seeded with the
// game's own seed (drawn from the generator itself, so that a session stays
// repeatable), the physics world starts afresh, and the slice planes are
// emptied; the scene's own objects and pools are new with every load (a
// retry reloads the scene too). What else carries over and changes play is
// taken as the game's start (GameStart). At game over the recorded game
// (platform/social/GameSubmission: the head, the start and the tape of the
// game's frames, cut out of the session's) is written to the data folder as
// kFileName and handed on for the online boards.
//
// The frames come from the program's input tape through the two functions
// it sets; a run that sets none records nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/DataAsset.h"

namespace platform::scene {
class Engine;
}

namespace content {

class GameAssets;

class GameRecorder : public platform::scene::DataAsset {
 public:
  static constexpr const char* kName = "GameRecorder";
  static constexpr const char* kFileName = "lastgame.hkl";

  // The build the games are played on (platform/app/BuildId); empty: nothing is recorded.
  std::string Build;
  // The frames the tape has recorded so far; unset when the run records no tape.
  std::function<size_t()> RecordedFrames;
  // Adds to `out` a tape of the frames from `firstFrame` on, with `seed` as its seed.
  std::function<void(std::string& out, size_t firstFrame, uint64_t seed)> AppendTape;

  // The game scene is being built: a new game starts.
  void BeginGame(platform::scene::Engine& engine, GameAssets& game);
  // The game ended on `board` with `score`: the recorded game, also written
  // to the data folder; empty when the run records no tape.
  std::string EndGame(platform::scene::Engine& engine, const std::string& board, int64_t score);
  // The next game is a recorded one's replay: it is played with `seed`.
  void ReplayNext(uint64_t seed) { _replaySeed = seed; }

 private:
  std::optional<uint64_t> _replaySeed;
  bool _recording = false;
  uint64_t _seed = 0;
  size_t _firstFrame = 0;
  std::string _start;
};

// Starts the replay of a recorded game: puts the engine in the state its
// `start` describes and loads the game scene, to be played with `seed` (the
// tape's). False with `why` set when the start is damaged or names a mode
// this build lacks.
bool StartRecordedGame(platform::scene::Engine& engine, std::string_view start, uint64_t seed, std::string& why);

}  // namespace content
