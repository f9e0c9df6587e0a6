#pragma once
// The build's identity for the board server, which replays a game only on
// the build it was played on: a 64-bit FNV-1a hash of the version string,
// the bytes of the running program and every file under the assets folder
// (each its path relative to the folder, then its bytes, in sorted order of
// the paths), as 16 hex digits. Any change to the code or to the data that
// play reads changes it; the folder's place on the disk does not.
#include <string>

namespace platform::app {

// Empty with `why` set when the program or an asset cannot be read.
std::string BuildId(const std::string& version, const std::string& program, const std::string& assetRoot,
                    std::string& why);

}  // namespace platform::app
