#pragma once
// How one game began: everything besides the tape of its frames that its
// replay needs to begin in the state the game began in, so that one game
// replays alone, without the menus and games the session played before it.
// Taken when the game scene is built, written into the recorded game as
// JSON, and put back before the replay builds the game scene.
//
// What carries over from one game to the next in a run and changes play is
// here: the mode, the clocks (times kept as floats round differently at
// other times), the settings that change what play draws from the random
// generator or where the camera is (sound, blood, flashes), the high scores
// and the language of the saved record, the wave steps' last random draws
// and the input held across the frame before. The random generator's seed
// of the game is the tape's; everything else a game starts from is made
// anew with the scene (see GameRecorder).
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"

namespace platform::scene {
class Engine;
}

namespace content {

class GameAssets;

struct GameStart {
  std::string mode;
  double gameTime = 0;
  double realTime = 0;
  float timeScale = 1;
  float deltaTime = 0;          // the frame clock's published durations
  float unscaledDeltaTime = 0;  // before the first frame
  int screenWidth = 0;
  int screenHeight = 0;
  std::map<std::string, bool> settings;  // by preference key
  bool greenBlood = false;
  std::map<std::string, int> highScores;                // by variable name
  std::string language;                                 // the language's GUID
  std::map<std::string, std::array<int, 2>> lastDraws;  // by spawn event: last spawner, last bonus
  platform::input::Input::HeldState input;
  std::vector<platform::input::Input::Event> queued;  // held back by the latch before the first frame
};

// The state of `engine` and `game` as the game scene is built.
GameStart CaptureGameStart(platform::scene::Engine& engine, const GameAssets& game);
std::string WriteGameStart(const GameStart& start);
// Nullopt with `why` set when the text is not a game's start or holds values out of range.
std::optional<GameStart> ReadGameStart(std::string_view text, std::string& why);
// Puts `engine` and `game` in the state of `start`: the settings and the
// saved record are written into the data folder, where the game scene reads
// them, and the held-back input events are queued (the tape is to keep them
// for its first frame). False with `why` set when the start names a mode the
// content lacks.
bool ApplyGameStart(platform::scene::Engine& engine, GameAssets& game, const GameStart& start, std::string& why);

}  // namespace content
