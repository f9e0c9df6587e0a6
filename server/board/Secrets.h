#pragma once
// Random identifiers and player tokens, and the digest a token is kept as:
// the database holds only SHA-256 of each token, so a copy of it signs
// nobody in.
#include <string>
#include <string_view>

namespace board {

// `bytes` random bytes from the system's generator, as lowercase hex.
std::string RandomHex(size_t bytes);
std::string TokenDigest(std::string_view token);

}  // namespace board
