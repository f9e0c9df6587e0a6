/*
 * Turns the inner text of XML elements into integers, booleans and identifiers, giving the
 * caller's default in place of an error. Each overload that takes a root and a name finds the
 * child and passes it to the overload that takes a node. A null root becomes a null node, so a
 * missing parent and a missing child end in the same default.
 */
#include "Quendrix/Scripts/Persistence/XmlHelper.h"

#include <limits>

#include "Quendrix/Scripts/DataAssets/Identifier.h"

namespace Quendrix::Persistence {

namespace {

using platform::storage::InnerText;

// The range from tab to carriage return covers codes 9 to 13, and the test does not depend on the
// locale.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text, bool alsoNul) {
  auto strip = [alsoNul](char c) { return IsWhite(c) || (alsoNul && c == '\0'); };
  while (!text.empty() && strip(text.front())) text.remove_prefix(1);
  while (!text.empty() && strip(text.back())) text.remove_suffix(1);
  return text;
}

// Folds only `a`, and only A to Z, so `b` must already be in lower case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<int64_t> XmlHelper::ParseInteger(std::string_view text, int64_t min, int64_t max) {
  text = Trim(text, false);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Empty text and a lone sign both end here, so neither is read as zero.
  if (text.empty()) return std::nullopt;
  // Accumulated as a negative number so that the most negative value fits.
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const int digit = c - '0';
    // Tested before multiplying, since signed overflow is undefined. With value at
    // -922337203685477580, digit 8 passes and yields the minimum, while digit 9 makes the limit
    // -922337203685477579 and is rejected.
    if (value < (std::numeric_limits<int64_t>::min() + digit) / 10) return std::nullopt;
    value = value * 10 - digit;
  }
  if (!negative) {
    // The minimum has no positive counterpart, so 9223372036854775808 without a minus sign does
    // not parse.
    if (value == std::numeric_limits<int64_t>::min()) return std::nullopt;
    value = -value;
  }
  if (value < min || value > max) return std::nullopt;
  return value;
}

std::optional<bool> XmlHelper::ParseBool(std::string_view text) {
  text = Trim(text, true);
  if (EqualsIgnoringCase(text, "true")) return true;
  if (EqualsIgnoringCase(text, "false")) return false;
  return std::nullopt;
}

int XmlHelper::IntFromNode(const XmlNode& root, const char* name, int defaultValue) {
  return IntFromNode(root ? root.child(name) : XmlNode(), defaultValue);
}

int XmlHelper::IntFromNode(const XmlNode& node, int defaultValue) {
  if (!node) return defaultValue;
  // ParseInteger applies the int limits, so the cast cannot change the value: 2147483648 gives the
  // default, not a wrapped number.
  return int(ParseInteger(InnerText(node), std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
                 .value_or(defaultValue));
}

int64_t XmlHelper::LongFromNode(const XmlNode& root, const char* name, int64_t defaultValue) {
  return LongFromNode(root ? root.child(name) : XmlNode(), defaultValue);
}

int64_t XmlHelper::LongFromNode(const XmlNode& node, int64_t defaultValue) {
  if (!node) return defaultValue;
  return ParseInteger(InnerText(node), std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max())
      .value_or(defaultValue);
}

bool XmlHelper::BoolFromNode(const XmlNode& root, const char* name, bool defaultValue) {
  return BoolFromNode(root ? root.child(name) : XmlNode(), defaultValue);
}

bool XmlHelper::BoolFromNode(const XmlNode& node, bool defaultValue) {
  if (!node) return defaultValue;
  return ParseBool(InnerText(node)).value_or(defaultValue);
}

DataAssets::Identifier* XmlHelper::IdFromNode(const XmlNode& root, const char* name,
                                              const Identifiers& persistenceIdentifiers,
                                              DataAssets::Identifier* defaultId) {
  return IdFromNode(root ? root.child(name) : XmlNode(), persistenceIdentifiers, defaultId);
}

DataAssets::Identifier* XmlHelper::IdFromNode(const XmlNode& node, const Identifiers& persistenceIdentifiers,
                                              DataAssets::Identifier* defaultId) {
  if (!node) return defaultId;
  // The text is compared untrimmed, so a GUID followed by a stray space does not match.
  const std::string guid = InnerText(node);
  for (DataAssets::Identifier* id : persistenceIdentifiers)
    if (id && id->GUID == guid) return id;
  return defaultId;
}

}  // namespace Quendrix::Persistence
