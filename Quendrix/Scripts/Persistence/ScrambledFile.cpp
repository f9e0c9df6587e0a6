/*
 * Packs the record's XML text as a key byte, the payload length in four little-endian bytes, and
 * UTF-32 text XORed with the key; Unscramble reverses this.
 */
#include "Quendrix/Scripts/Persistence/ScrambledFile.h"

#include "platform/storage/Utf.h"

namespace Quendrix::Persistence {

using namespace platform::storage;

std::vector<uint8_t> ScrambledFile::Scramble(std::string_view xmlUtf8) {
  const std::vector<uint8_t> payload = EncodeUtf32Le(DecodeUtf8(xmlUtf8));
  const auto length = uint32_t(payload.size());
  std::vector<uint8_t> file;
  file.reserve(kHeaderSize + payload.size());
  file.push_back(kKey);
  // Three characters make 12 payload bytes, stored as 0C 00 00 00.
  for (int shift = 0; shift < 32; shift += 8) file.push_back(uint8_t(length >> shift));
  for (uint8_t b : payload) file.push_back(b ^ kKey);
  return file;
}

std::optional<std::string> ScrambledFile::Unscramble(std::span<const uint8_t> file) {
  if (file.size() < kHeaderSize) return std::nullopt;
  // The key is taken from the file, so reading does not depend on kKey.
  const uint8_t key = file[0];
  const auto length =
      int32_t(uint32_t(file[1]) | uint32_t(file[2]) << 8 | uint32_t(file[3]) << 16 | uint32_t(file[4]) << 24);
  // Checked against the real size before anything is allocated.
  if (length < 0 || uint64_t(length) > file.size() - kHeaderSize) return std::nullopt;
  // Bytes after the stated length are ignored.
  std::vector<uint8_t> payload(file.begin() + kHeaderSize, file.begin() + kHeaderSize + length);
  for (uint8_t& b : payload) b ^= key;
  return EncodeUtf8(DecodeUtf32Le(payload));
}

bool ScrambledFile::Write(const FileTarget& file, const XmlDocument& doc) {
  file.Write(Scramble(ToXmlString(doc, XmlFormat::Raw)));
  // True means handed over; a later failure reaches the callback in the FileTarget.
  return true;
}

}  // namespace Quendrix::Persistence
