#pragma once
// The browser build's identity for the board server. The program cannot read
// its own bytes there, so the build computes the identity from its files when
// it makes the page (cmake/WebPage.cmake), and the page hands it over. Built
// only into the browser program.
#include <string>

namespace app {

// Empty with `why` set when the page names no build.
std::string PageBuildId(std::string& why);

}  // namespace app
