/*
 * Folds the version, the program and then the sorted assets into one running hash, so the order of
 * the Add calls is part of the result. The first read or listing failure ends the work with an
 * empty string.
 */
#include "platform/app/BuildId.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace platform::app {

namespace {

class Fnv1a {
 public:
  void Add(const char* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      // The cast stops a negative char from sign-extending: byte 0x80 must change only the low
      // eight bits, not the upper 56 as well.
      hash_ ^= static_cast<unsigned char>(bytes[i]);
      hash_ *= 0x100000001b3u;
    }
  }
  void Add(const std::string& text) { Add(text.data(), text.size() + 1); }  // with its terminator, so joins differ
  bool AddFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> chunk(1 << 16);
    while (in) {
      in.read(chunk.data(), std::streamsize(chunk.size()));
      Add(chunk.data(), size_t(in.gcount()));
    }
    // The last, short read sets eof after its bytes were hashed through gcount. A file that never
    // opened skips the loop without eof, so it reports false.
    return in.eof();
  }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325u;
};

}  // namespace

std::string BuildId(const std::string& version, const std::string& program, const std::string& assetRoot,
                    std::string& why) {
  namespace fs = std::filesystem;
  Fnv1a hash;
  hash.Add(version);
  if (!hash.AddFile(program)) {
    why = "cannot read the program " + program;
    return {};
  }
  std::error_code error;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(assetRoot, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file(error)) files.push_back(it->path().lexically_relative(assetRoot));
  if (error) {
    why = "cannot list the assets in " + assetRoot + ": " + error.message();
    return {};
  }
  // Directory iteration has no specified order; without the sort, equal folders could hash
  // differently.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    hash.Add(file.generic_string());
    if (!hash.AddFile(fs::path(assetRoot) / file)) {
      why = "cannot read the asset " + (fs::path(assetRoot) / file).string();
      return {};
    }
  }
  // Sixteen digits and the terminator; the format pads with zeros, so 0xab ends in "ab" after
  // fourteen zeros.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016" PRIx64, hash.Value());
  return hex;
}

}  // namespace platform::app
