#pragma once
// Player names as boards show them: 1 to 24 characters of valid UTF-8, with
// spaces only inside, and nothing that is not printed: no control characters
// and none of the marks that reorder text (bidirectional overrides, embeddings,
// isolates), which would let a name disguise itself or the names beside it.
#include <optional>
#include <string>
#include <string_view>

namespace board {

inline constexpr size_t kMaxNameCharacters = 24;

// The name trimmed of surrounding spaces, or nothing with `why` set.
std::optional<std::string> CheckPlayerName(std::string_view name, std::string& why);

}  // namespace board
