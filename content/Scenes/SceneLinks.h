#pragma once
// The check of the content's wiring: every scene of the game is built in
// turn and every object template is instantiated once, and each required
// link left unset (see platform/scene/Links.h) and each asset a link was
// wired to by a name that finds none comes back as one line.
#include <string>
#include <vector>

namespace platform::scene {
class Engine;
}

namespace content {

// `engine` has the game installed (InstallGame); its scenes are loaded one after another.
std::vector<std::string> CheckSceneLinks(platform::scene::Engine& engine);

}  // namespace content
