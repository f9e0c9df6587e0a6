/*
 * Checks building, parsing, reading and saving XML through the storage helpers. Documents are
 * built with AppendTextElement or filled by ParseXml, then compared as serialised text or through
 * InnerText. Several inputs are hostile or broken, to fix what the parser must refuse and what it
 * must leave alone.
 */
#include <gtest/gtest.h>

#include "platform/storage/Xml.h"
#include "tests/platform/storage/TempFolder.h"

namespace platform::storage {
namespace {

TEST(Xml, BuildsAndSerialisesWithoutDeclaration) {
  XmlDocument doc;
  XmlNode root = doc.append_child("root");
  AppendTextElement(root, "SaveTag", "3");
  // In element text only < and & need escaping here; the double quotes stay as they are.
  AppendTextElement(root, "Name", "a<b&\"c\"");
  EXPECT_EQ(ToXmlString(doc, XmlFormat::Raw), "<root><SaveTag>3</SaveTag><Name>a&lt;b&amp;\"c\"</Name></root>");
  EXPECT_EQ(ToXmlString(doc, XmlFormat::Indented),
            "<root>\n  <SaveTag>3</SaveTag>\n  <Name>a&lt;b&amp;\"c\"</Name>\n</root>\n");
}

TEST(Xml, ParsesFindsChildrenAndReadsInnerText) {
  XmlDocument doc;
  ASSERT_TRUE(ParseXml(doc,
                       "<?xml version=\"1.0\"?>\n<!-- note --><Stats><Head>\n <A>1</A><![CDATA[x]]>tail</Head>"
                       "<Head>second</Head></Stats>"));
  EXPECT_STREQ(doc.first_child().name(), "Stats");
  const XmlNode head = doc.child("Stats").child("Head");
  // Joins the text of A, the CDATA section and the trailing text in document order. child() gives
  // the first Head, so "second" is not part of it.
  EXPECT_EQ(InnerText(head), "1xtail");  // whitespace-only text between elements is not kept
  EXPECT_EQ(InnerText(head.child("A")), "1");
  EXPECT_EQ(InnerText(head.child("Missing")), "");
  EXPECT_EQ(InnerText(XmlNode()), "");
}

TEST(Xml, MalformedTextIsRefusedAndLeavesTheDocumentEmpty) {
  XmlDocument doc;
  // Fills the document first, so that the first refusal has something to clear.
  ASSERT_TRUE(ParseXml(doc, "<a/>"));
  std::string error;
  for (const char* text : {"<root><a>1</a>", "<a></b>", "\x01\x02 junk <", ""}) {
    error.clear();
    EXPECT_FALSE(ParseXml(doc, text, &error)) << text;
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(doc.first_child());
  }
}

TEST(Xml, EntitiesFromADocumentTypeAreNeverExpanded) {
  XmlDocument doc;
  const char* text =
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\"><!ENTITY y \"expanded\">]><r>&x;&y;&amp;</r>";
  ASSERT_TRUE(ParseXml(doc, text));
  // Both declared entities, external and internal, stay as written; only the predefined &amp; is
  // resolved.
  EXPECT_EQ(InnerText(doc.child("r")), "&x;&y;&");
}

TEST(Xml, DeepNestingDoesNotExhaustTheStack) {
  std::string text;
  // Parsing and InnerText both have to reach the innermost element, so a call per level would need
  // 200000 nested calls.
  const int depth = 200000;
  for (int i = 0; i < depth; ++i) text += "<a>";
  text += "deep";
  for (int i = 0; i < depth; ++i) text += "</a>";
  XmlDocument doc;
  ASSERT_TRUE(ParseXml(doc, text));
  EXPECT_EQ(InnerText(doc.first_child()), "deep");
}

TEST(Xml, SaveWritesTheFile) {
  storage_testing::TempFolder folder;
  XmlDocument doc;
  // D0 96 is one Cyrillic letter in UTF-8; it must reach the file as these bytes, not as a
  // character reference.
  AppendTextElement(doc.append_child("Stats"), "Head", "\xD0\x96");
  ASSERT_TRUE(SaveXml(doc, folder.File("s.xml"), XmlFormat::Raw));
  EXPECT_EQ(storage_testing::ReadRaw(folder.File("s.xml")), "<Stats><Head>\xD0\x96</Head></Stats>");
}

}  // namespace
}  // namespace platform::storage
