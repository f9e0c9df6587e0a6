/*
 * Checks the helpers that read typed values from a named child element and return the caller's
 * fallback when the element is missing or its text does not parse. Tables cover integers of two
 * widths and booleans; the last test resolves guid text against a list of known identifiers.
 */
#include <gtest/gtest.h>

#include "Quendrix/Scripts/DataAssets/Identifier.h"
#include "Quendrix/Scripts/Persistence/XmlHelper.h"

namespace Quendrix::Persistence {
namespace {

using platform::storage::ParseXml;
using platform::storage::XmlDocument;
using platform::storage::XmlNode;

// Uses EXPECT because gtest's ASSERT macros return without a value and so need a void function.
XmlDocument Doc(const std::string& valueXml) {
  XmlDocument doc;
  EXPECT_TRUE(ParseXml(doc, "<root>" + valueXml + "</root>"));
  return doc;
}

TEST(XmlHelper, IntegersParseWithSignAndWhiteSpaceOrFallBack) {
  struct Case {
    const char* xml;
    int64_t asInt;  // with fallback -1
    int64_t asLong;
  };
  // The boundary rows separate the two widths: 2147483648 is one above the 32-bit maximum, so the
  // int reader falls back to -1 while the long reader returns it. One above the 64-bit maximum
  // makes both fall back; neither wraps or clamps. Trailing text, inner spaces, decimals and hex
  // also fall back.
  const Case cases[] = {
      {"<v>42</v>", 42, 42},
      {"<v> \t-17\n</v>", -17, -17},
      {"<v>+5</v>", 5, 5},
      {"<v>2147483647</v>", 2147483647, 2147483647},
      {"<v>-2147483648</v>", -2147483648LL, -2147483648LL},
      {"<v>2147483648</v>", -1, 2147483648LL},
      {"<v>-9223372036854775808</v>", -1, INT64_MIN},
      {"<v>9223372036854775808</v>", -1, -1},
      {"<v>99999999999999999999999</v>", -1, -1},
      {"<v>12abc</v>", -1, -1},
      {"<v>1 2</v>", -1, -1},
      {"<v>- 3</v>", -1, -1},
      {"<v>3.0</v>", -1, -1},
      {"<v>0x10</v>", -1, -1},
      {"<v></v>", -1, -1},
      {"<v>-</v>", -1, -1},
      {"<w>5</w>", -1, -1},
      {"<v><b>1</b>2</v>", 12, 12},  // inner text spans child elements
  };
  for (const Case& c : cases) {
    const XmlDocument doc = Doc(c.xml);
    EXPECT_EQ(XmlHelper::IntFromNode(doc.child("root"), "v", -1), c.asInt) << c.xml;
    EXPECT_EQ(XmlHelper::LongFromNode(doc.child("root"), "v", -1), c.asLong) << c.xml;
  }
  // An empty node handle is accepted and gives the fallback, so callers need not check that the
  // parent exists.
  EXPECT_EQ(XmlHelper::IntFromNode(platform::storage::XmlNode(), "v", 9), 9);
  EXPECT_EQ(XmlHelper::IntFromNode(platform::storage::XmlNode(), 9), 9);
}

TEST(XmlHelper, BooleansAreTrueOrFalseInAnyCase) {
  struct Case {
    const char* text;
    int expected;  // -1: the fallback
  };
  const Case cases[] = {{"True", 1}, {"false", 0}, {"FALSE", 0}, {" tRuE \n", 1}, {"yes", -1},
                        {"no", -1},  {"1", -1},    {"0", -1},    {"", -1},        {"Truex", -1}};
  for (const Case& c : cases) {
    const XmlDocument doc = Doc(std::string("<v>") + c.text + "</v>");
    const XmlNode root = doc.child("root");
    if (c.expected < 0) {
      // Both fallbacks are tried, since a single one could match a wrongly parsed value by chance.
      EXPECT_TRUE(XmlHelper::BoolFromNode(root, "v", true)) << c.text;
      EXPECT_FALSE(XmlHelper::BoolFromNode(root, "v", false)) << c.text;
    } else {
      // The fallback passed is the opposite of the expected value, so returning it cannot pass for
      // a parse.
      EXPECT_EQ(XmlHelper::BoolFromNode(root, "v", c.expected == 0), c.expected == 1) << c.text;
    }
  }
}

TEST(XmlHelper, IdentifiersMatchByExactGuidFirstWins) {
  DataAssets::Identifier a("guid-a"), first("guid-b"), second("guid-b"), fallback("guid-x");
  // The null entry sits before the match, so the search must step over it to find guid-b.
  const std::vector<DataAssets::Identifier*> known = {&a, nullptr, &first, &second};
  const XmlDocument doc = Doc("<b>guid-b</b><upper>GUID-A</upper><spaced> guid-a</spaced>");
  const XmlNode root = doc.child("root");
  EXPECT_EQ(XmlHelper::IdFromNode(root, "b", known, &fallback), &first);
  EXPECT_EQ(XmlHelper::IdFromNode(root, "upper", known, &fallback), &fallback);
  // Unlike the number and boolean readers, this one does not trim, so the leading space prevents a
  // match.
  EXPECT_EQ(XmlHelper::IdFromNode(root, "spaced", known, &fallback), &fallback);
  EXPECT_EQ(XmlHelper::IdFromNode(root, "missing", known, &fallback), &fallback);
  EXPECT_EQ(XmlHelper::IdFromNode(root, "b", {}, nullptr), nullptr);
}

}  // namespace
}  // namespace Quendrix::Persistence
