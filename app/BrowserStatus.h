#pragma once
// What the browser page and its checks can ask the running game: the scene on
// screen, the score, cuts and sliced parts of the game in play, each mode's high score (by mode
// name), the sound setting, and where each pressable control is (page pixels from the
// top-left, by object name). Built only into the browser program.
namespace platform::scene {
class Engine;
}

namespace app {

// The engine the status reads; the program sets it once before its frames run.
void SetBrowserStatusEngine(platform::scene::Engine* engine);

}  // namespace app
