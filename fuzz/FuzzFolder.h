#pragma once
// A private data folder for one fuzzing process: the loader under test reads
// its input from there, and whatever it moves aside is swept away before the
// next input.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fuzzing {

class FuzzFolder {
 public:
  FuzzFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hacklands-fuzz-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::string& Path() const { return path_; }

  // Empties the folder and writes `data` as the file `name`.
  void Put(const std::string& name, const uint8_t* data, size_t size) {
    for (const auto& entry : std::filesystem::directory_iterator(path_)) std::filesystem::remove(entry.path());
    std::ofstream(path_ + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }

 private:
  std::string path_;
};

}  // namespace fuzzing
