#pragma once
// Typed readers of values stored as the inner text of XML elements, each
// with a fallback for an absent element or a text that does not parse.
// "The element" is the first child element of `root` with the given name.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/storage/Xml.h"

namespace Quendrix::DataAssets {
class Identifier;
}

namespace Quendrix::Persistence {

class XmlHelper {
 public:
  using XmlNode = platform::storage::XmlNode;
  using Identifiers = std::span<DataAssets::Identifier* const>;

  // Decimal with optional surrounding white space and a leading sign; out of range does not parse.
  static int IntFromNode(const XmlNode& root, const char* name, int defaultValue);
  static int IntFromNode(const XmlNode& node, int defaultValue);
  static int64_t LongFromNode(const XmlNode& root, const char* name, int64_t defaultValue);
  static int64_t LongFromNode(const XmlNode& node, int64_t defaultValue);
  // "True" or "False" in any letter case, surrounding white space allowed.
  static bool BoolFromNode(const XmlNode& root, const char* name, bool defaultValue);
  static bool BoolFromNode(const XmlNode& node, bool defaultValue);
  // The first identifier whose GUID equals the element's text exactly.
  static DataAssets::Identifier* IdFromNode(const XmlNode& root, const char* name,
                                            const Identifiers& persistenceIdentifiers,
                                            DataAssets::Identifier* defaultId);
  static DataAssets::Identifier* IdFromNode(const XmlNode& node, const Identifiers& persistenceIdentifiers,
                                            DataAssets::Identifier* defaultId);

  // The text parsers behind the readers, for values read from elsewhere.
  static std::optional<int64_t> ParseInteger(std::string_view text, int64_t min, int64_t max);
  static std::optional<bool> ParseBool(std::string_view text);
};

}  // namespace Quendrix::Persistence
