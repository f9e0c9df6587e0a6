/*
 * Wraps pugixml for reading and writing whole documents as UTF-8 strings. Reading goes from
 * ParseXml through SoleRoot to InnerText; writing goes through ToXmlString, which SaveXml hands to
 * the file layer. Failures come back as false or a null node.
 */
#include "platform/storage/Xml.h"

#include "platform/storage/Files.h"

namespace platform::storage {

namespace {

// Lets pugixml print into a string; it holds a reference, so the string must outlive it.
class StringWriter : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& out) : out_(out) {}
  void write(const void* data, size_t size) override { out_.append(static_cast<const char*>(data), size); }

 private:
  std::string& out_;
};

}  // namespace

bool ParseXml(XmlDocument& doc, std::string_view text, std::string* error) {
  const pugi::xml_parse_result result =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (result) return true;
  if (error) *error = std::string(result.description()) + " at offset " + std::to_string(result.offset);
  // Drops whatever was parsed before the error, so callers never see half a tree.
  doc.reset();
  return false;
}

XmlNode SoleRoot(const XmlDocument& doc, const char* name) {
  XmlNode found;
  for (const XmlNode node : doc.children()) {
    if (node.type() != pugi::node_element) continue;
    // A second element makes the root ambiguous, even when the first has the right name.
    if (found) return {};
    found = node;
  }
  return std::string_view(found.name()) == name ? found : XmlNode();
}

std::string InnerText(const XmlNode& node) {
  std::string text;
  if (!node) return text;
  // A text node has no children to walk, so its own value is the answer.
  if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return node.value();
  // Walks the subtree without recursion, so a deeply nested document cannot exhaust the stack.
  XmlNode current = node.first_child();
  while (current) {
    if (current.type() == pugi::node_pcdata || current.type() == pugi::node_cdata) text += current.value();
    // Goes down first; at a leaf it climbs to the nearest ancestor with a next sibling. Stopping
    // at the starting node keeps the text of that node's own siblings out.
    if (current.first_child()) {
      current = current.first_child();
      continue;
    }
    while (current && current != node && !current.next_sibling()) current = current.parent();
    if (!current || current == node) break;
    current = current.next_sibling();
  }
  return text;
}

XmlNode AppendTextElement(XmlNode parent, const char* name, std::string_view text) {
  XmlNode element = parent.append_child(name);
  // The length is passed along because a string_view need not end in a null.
  element.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
  return element;
}

std::string ToXmlString(const XmlNode& node, XmlFormat format) {
  std::string out;
  StringWriter writer(out);
  const unsigned flags =
      pugi::format_no_declaration | (format == XmlFormat::Raw ? pugi::format_raw : pugi::format_indent);
  node.print(writer, "  ", flags, pugi::encoding_utf8);
  return out;
}

bool SaveXml(const XmlDocument& doc, const std::string& path, XmlFormat format) {
  return Files::WriteText(path, ToXmlString(doc, format));
}

}  // namespace platform::storage
