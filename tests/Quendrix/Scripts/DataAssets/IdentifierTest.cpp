/*
 * Checks how an Identifier gets its GUID and how an IdentifierReference stores its choice as that
 * GUID, in XML or in a byte stream. Loading goes the other way: it looks the stored text up in a
 * list of known identifiers and falls back to a given default when nothing matches or the data
 * cannot be read. Setting the variable notifies subscribers, while loading stays silent, so the
 * tests keep a count of notifications.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "platform/core/Log.h"

namespace Quendrix::DataAssets {
namespace {

TEST(Identifier, FreshGuidsHaveTheHyphenatedLowercaseForm) {
  Identifier a, b;
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  EXPECT_TRUE(std::regex_match(a.GUID, form)) << a.GUID;
  EXPECT_NE(a.GUID, b.GUID);
  const std::string before = a.GUID;
  a.SetGUID();
  EXPECT_TRUE(std::regex_match(a.GUID, form));
  EXPECT_NE(a.GUID, before);
  EXPECT_EQ(Identifier("authored").GUID, "authored");
}

TEST(Identifier, SaveAppendsOneElementHoldingTheGuid) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("root");
  root.append_child("first");
  // The root already has a child, which shows that saving appends behind existing content and does
  // not replace it.
  Identifier id;
  const pugi::xml_node saved = id.Save(doc, root, "Language");
  EXPECT_EQ(std::string(saved.name()), "Language");
  EXPECT_EQ(std::string(saved.text().get()), id.GUID);
  EXPECT_EQ(root.last_child(), saved);
  EXPECT_EQ(std::distance(root.begin(), root.end()), 2);
}

// Three known identifiers, the second and third sharing a GUID, and a default.
class IdentifierReferenceTest : public ::testing::Test {
 protected:
  // Because french and frenchCopy share a GUID, comparing the resulting pointers shows which of
  // two matches the search picks.
  Identifier english{"en-guid"}, french{"fr-guid"}, frenchCopy{"fr-guid"}, fallback{"default"};
  std::vector<Identifier*> known{&english, &french, &frenchCopy};
  IdentifierReference ref{&english};
  int notified = 0;
  void SetUp() override {
    ref.ValueChanged.AddOwned([this] { ++notified; });
  }
};

TEST_F(IdentifierReferenceTest, XmlRoundTripAndMatching) {
  struct Case {
    const char* text;  // nullptr: no node
    Identifier* expected;
  };
  const Case cases[] = {
      {"fr-guid", &french},                            // the first of two matches
      {"en-guid", &english},  {"EN-GUID", &fallback},  // exact, case-sensitive comparison
      {"unknown", &fallback}, {"", &fallback},        {nullptr, &fallback},
  };
  for (const auto& c : cases) {
    pugi::xml_document doc;
    pugi::xml_node node;
    if (c.text) {
      node = doc.append_child("Language");
      node.text().set(c.text);
    }
    ref.Load(node, known, &fallback);
    EXPECT_EQ(ref.Variable(), c.expected) << (c.text ? c.text : "(no node)");
  }
  EXPECT_EQ(notified, 0);  // loading never notifies

  // The default may be null, and the reference then holds nothing.
  ref.Load(pugi::xml_node(), known, nullptr);
  EXPECT_EQ(ref.Variable(), nullptr);

  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("root");
  ref.SetVariable(&french);
  ref.SetVariable(&french);  // the same identifier notifies again
  EXPECT_EQ(notified, 2);
  ref.Save(doc, root, "Language");
  ref.Load(root.child("Language"), known, &fallback);
  EXPECT_EQ(ref.Variable(), &french);
}

TEST_F(IdentifierReferenceTest, ByteStreamRoundTrip) {
  ref.SetVariable(&french);
  std::stringstream stream;
  ref.Save(stream);
  const std::string bytes = stream.str();
  // The stream holds the length first and then the text without a terminator: one byte of value 7,
  // followed by the seven characters of "fr-guid".
  ASSERT_EQ(bytes.size(), 1u + 7u);
  EXPECT_EQ(bytes[0], char(7));
  EXPECT_EQ(bytes.substr(1), "fr-guid");

  ref.SetVariable(&english);
  // The SetVariable calls above have notified, so the counter restarts to measure the load alone.
  notified = 0;
  ref.Load(stream, known, &fallback);
  EXPECT_EQ(ref.Variable(), &french);
  EXPECT_EQ(notified, 0);
}

TEST_F(IdentifierReferenceTest, ByteStreamLengthUsesSevenBitGroups) {
  Identifier longId(std::string(200, 'x'));
  std::vector<Identifier*> list{&longId};
  ref.SetVariable(&longId);
  std::stringstream stream;
  ref.Save(stream);
  const std::string bytes = stream.str();
  ASSERT_EQ(bytes.size(), 2u + 200u);
  // The length goes out in groups of seven bits, lowest first, with the high bit set while more
  // follow. 200 is 1 * 128 + 72, so the bytes are 0x80 | 72 = 0xC8 and then 1; lengths up to 127
  // fit in one byte.
  EXPECT_EQ(uint8_t(bytes[0]), 0x80 | (200 & 0x7F));
  EXPECT_EQ(uint8_t(bytes[1]), 200 >> 7);
  ref.Load(stream, list, nullptr);
  EXPECT_EQ(ref.Variable(), &longId);
}

TEST_F(IdentifierReferenceTest, DamagedByteStreamsGiveTheDefault) {
  std::vector<std::string> lines;
  platform::core::Log::SetSink([&](std::string_view line) { lines.emplace_back(line); });
  // The literal after \x07 is split because a hex escape takes in all hex digits that follow, and
  // the f of "fr-gu" is one.
  const std::string damaged[] = {
      "",  // nothing at all
      std::string("\x07"
                  "fr-gu"),                     // ends inside the text
      std::string("\xff\xff\xff\xff\x7f"),      // a length of gigabytes
      std::string("\x80\x80\x80\x80\x80\x80"),  // a length that never ends
  };
  for (const auto& bytes : damaged) {
    std::stringstream stream(bytes);
    // Starting from english shows that a failed load replaces the old value and does not just
    // leave it.
    ref.SetVariable(&english);
    ref.Load(stream, known, &fallback);
    EXPECT_EQ(ref.Variable(), &fallback);
  }
  // One line is logged for each damaged stream.
  EXPECT_EQ(lines.size(), 4u);
  platform::core::Log::SetSink({});
}

}  // namespace
}  // namespace Quendrix::DataAssets
