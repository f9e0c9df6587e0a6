#pragma once
// The scrambled container of the record file: one key byte, the payload
// length N as signed 32-bit little-endian, then N payload bytes: the XML
// text as UTF-32 little-endian without byte-order mark, every byte XORed
// with the key. The reader takes the key from the file.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/Xml.h"

namespace Quendrix::Persistence {

class ScrambledFile {
 public:
  static constexpr uint8_t kKey = 0xA5;
  static constexpr size_t kHeaderSize = 5;

  // The container holding `xmlUtf8`.
  static std::vector<uint8_t> Scramble(std::string_view xmlUtf8);
  // The XML text (UTF-8) of a container; nothing when the header does not
  // fit the file (shorter than the header, a negative length, or a length
  // past the end). Bytes after the payload are ignored; a payload that is not
  // a whole number of characters or holds invalid code points decodes with U+FFFD.
  static std::optional<std::string> Unscramble(std::span<const uint8_t> file);

  // Queues `doc` (its text without declaration or added whitespace) as a
  // container for `file`, which is written crash-safely.
  static bool Write(const platform::storage::FileTarget& file, const platform::storage::XmlDocument& doc);
};

}  // namespace Quendrix::Persistence
