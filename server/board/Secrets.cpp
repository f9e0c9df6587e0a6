/*
 * Draws random bytes and digests tokens, giving both as lowercase hex with two digits a byte, and
 * throws when the system or OpenSSL fails.
 */
#include "server/board/Secrets.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <stdexcept>
#include <vector>

namespace board {

namespace {

std::string ToHex(const unsigned char* data, size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 15];
  }
  return out;
}

}  // namespace

std::string RandomHex(size_t bytes) {
  std::vector<unsigned char> data(bytes);
  for (size_t at = 0; at < bytes;) {
    // For 600 bytes the calls ask for 256, 256 and 88.
    const size_t chunk = std::min<size_t>(256, bytes - at);  // getentropy's limit
    if (getentropy(data.data() + at, chunk) != 0) throw std::runtime_error("the system has no random bytes to give");
    at += chunk;
  }
  return ToHex(data.data(), data.size());
}

std::string TokenDigest(std::string_view token) {
  // Room for the largest digest OpenSSL has; SHA-256 fills 32 bytes, so the result has 64 digits.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(token.data(), token.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
  return ToHex(digest, size);
}

}  // namespace board
