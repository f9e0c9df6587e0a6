/*
 * Stores a reference as its identifier's GUID text and finds the pointer again by searching the
 * caller's list. The XML and byte-stream loads share Resolve and fall back to the caller's
 * default. Both assign the pointer directly, so ValueChanged stays silent and the caller must
 * announce the loaded value.
 */
#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "platform/core/Log.h"

namespace Quendrix::DataAssets {

namespace {

// No GUID comes near this; anything longer is a damaged stream.
constexpr uint32_t kMaxTextBytes = 4096;

// Null entries are skipped, and defaultId may itself be null, which leaves the reference empty.
Identifier* Resolve(std::string_view guid, std::span<Identifier* const> known, Identifier* defaultId) {
  for (Identifier* id : known)
    if (id && id->GUID == guid) return id;
  return defaultId;
}

std::optional<uint32_t> ReadLength(std::istream& in) {
  uint32_t length = 0;
  // Shifts 0 to 28 give five groups, enough for 32 bits. Bytes 0xAC 0x02 read as 44 + (2 << 7) =
  // 300.
  for (int shift = 0; shift < 35; shift += 7) {
    const int byte = in.get();
    if (byte == std::char_traits<char>::eof()) return std::nullopt;
    length |= uint32_t(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return length;
  }
  return std::nullopt;  // more than five groups
}

void WriteLength(std::ostream& out, uint32_t length) {
  while (length >= 0x80) {
    // The cast keeps the low eight bits: 300 gives 0xAC here, then 300 >> 7 = 2 ends the loop.
    out.put(char(uint8_t(length | 0x80)));
    length >>= 7;
  }
  out.put(char(uint8_t(length)));
}

}  // namespace

IdentifierReference::~IdentifierReference() {
  // Init drops the relay subscribed to this object's ValueChanged, which must happen while that
  // member still exists.
  if (TextList::CurrentLanguage == this) TextList::Init(nullptr);
}

void IdentifierReference::Load(pugi::xml_node node, std::span<Identifier* const> known, Identifier* defaultId) {
  _identifier = node ? Resolve(node.text().get(), known, defaultId) : defaultId;
}

pugi::xml_node IdentifierReference::Save(pugi::xml_document& doc, pugi::xml_node root, const char* name) const {
  return _identifier ? _identifier->Save(doc, root, name) : pugi::xml_node();
}

void IdentifierReference::Load(std::istream& br, std::span<Identifier* const> known, Identifier* defaultId) {
  const std::optional<uint32_t> length = ReadLength(br);
  // Tested before the string is sized, so a damaged length cannot cause a huge allocation.
  if (!length || *length > kMaxTextBytes) {
    platform::core::Log::Warn("Identifier: damaged length in byte stream, using the default");
    _identifier = defaultId;
    return;
  }
  std::string guid(*length, '\0');
  if (!br.read(guid.data(), std::streamsize(guid.size()))) {
    platform::core::Log::Warn("Identifier: byte stream ends inside the text, using the default");
    _identifier = defaultId;
    return;
  }
  _identifier = Resolve(guid, known, defaultId);
}

void IdentifierReference::Save(std::ostream& bw) const {
  const std::string_view guid = _identifier ? std::string_view(_identifier->GUID) : std::string_view();
  WriteLength(bw, uint32_t(guid.size()));
  bw.write(guid.data(), std::streamsize(guid.size()));
}

}  // namespace Quendrix::DataAssets
