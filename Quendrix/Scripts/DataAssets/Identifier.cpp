/*
 * Draws GUID text from the shared random source and writes it as an XML element's text, which
 * IdentifierReference::Load later compares exactly to find the same identifier.
 */
#include "Quendrix/Scripts/DataAssets/Identifier.h"

#include "platform/core/Random.h"

namespace Quendrix::DataAssets {

Identifier::Identifier() : GUID(platform::core::Random::Shared().Guid()) {}

void Identifier::SetGUID() { GUID = platform::core::Random::Shared().Guid(); }

pugi::xml_node Identifier::Save(pugi::xml_document& /*doc: nodes are made through their parent*/, pugi::xml_node root,
                                const char* name) const {
  pugi::xml_node element = root.append_child(name);
  element.text().set(GUID.c_str());
  return element;
}

}  // namespace Quendrix::DataAssets
