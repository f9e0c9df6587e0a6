#pragma once
// Adds the engine's subsystems in the order the frame relies on: scripted
// input feeds the input layer before it latches the frame; storage and the
// leaderboards sit beside them; physics steps; the UI lays out its canvases
// before the renderer draws them; audio follows the frame's game state.
// The program and the integration tests build their engines through this one
// function, so both run the same machinery.
#include <string>

namespace platform::scene {
class Engine;
}

namespace platform::app {

struct EngineSystemsSettings {
  std::string dataDir;                // empty: the per-user folder
  bool silent = false;                // no audio device (headless, --mute, tests)
  bool scriptedInput = false;         // add a ScriptedInput before Input (tests, the bot)
  bool inMemoryLeaderboards = false;  // tests that must not touch the data folder's database
  bool inputTape = false;             // add an InputTape before Input (--record, --replay)
  // The online boards' server; empty: the one the player last signed in to, if any.
  std::string leaderboardUrl;
  bool offline = false;  // boards on this device only, whatever was signed in to before
};

void AddEngineSystems(scene::Engine& engine, const EngineSystemsSettings& settings);

}  // namespace platform::app
