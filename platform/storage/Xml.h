#pragma once
// The XML document model: pugixml's document and node types, plus the few
// operations the game's files need on top (parse from text, inner text,
// serialise without declaration, save crash-safely). pugixml never expands
// external entities and never loads anything a document refers to; unknown
// entity references stay as literal text.
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace platform::storage {

using XmlDocument = pugi::xml_document;
using XmlNode = pugi::xml_node;

enum class XmlFormat {
  Raw,       // no whitespace added between elements
  Indented,  // two spaces per level, one element per line
};

// Replaces `doc` with the document parsed from UTF-8 `text`. False, with
// `doc` empty and the reason in `error` (when given), when the text is not
// well-formed XML.
bool ParseXml(XmlDocument& doc, std::string_view text, std::string* error = nullptr);

// The document's only top-level element when it is named `name`; a null
// node when the top holds another name or more than one element, which no
// file the game writes does.
XmlNode SoleRoot(const XmlDocument& doc, const char* name);

// All text below `node`, concatenated in document order (empty for a null node).
std::string InnerText(const XmlNode& node);
// Appends an element named `name` holding `text` as its only content.
XmlNode AppendTextElement(XmlNode parent, const char* name, std::string_view text);

// The node's XML text without declaration, UTF-8.
std::string ToXmlString(const XmlNode& node, XmlFormat format);
// Writes ToXmlString(doc) to `path` through Files::WriteText; false when that fails.
bool SaveXml(const XmlDocument& doc, const std::string& path, XmlFormat format);

}  // namespace platform::storage
