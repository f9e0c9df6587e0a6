#pragma once
// Writes a whole file the safe way: the bytes go to "<path>.tmp" in the same
// folder, which is closed (so a full disk shows as a failure) and then renamed
// over `path`. A failed write leaves the old file as it was and no temporary
// file behind.
#include <cstdint>
#include <span>
#include <string>

namespace platform::core {

// False, with `error` naming the file and the cause, when any step fails.
bool ReplaceFile(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

// Whether ReplaceFile could write `path` now: a probe file is made beside it
// and removed again. False, with `error` naming the file and the cause, when
// the folder is missing or closed to writing or `path` is a folder.
bool CanReplaceFile(const std::string& path, std::string& error);

}  // namespace platform::core
