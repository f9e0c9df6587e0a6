#pragma once
#include <pugixml.hpp>
#include <string>

#include "platform/scene/DataAsset.h"

namespace Quendrix::DataAssets {

// A stable identity for authored things (languages, menus, texts, saved
// settings): a GUID text that the save file stores and that is looked up
// again among the known identifiers when the file is read.
class Identifier : public platform::scene::DataAsset {
 public:
  // A fresh random GUID (36 characters, lowercase, 8-4-4-4-12).
  Identifier();
  // An authored GUID, kept as it is.
  explicit Identifier(std::string guid) : GUID(std::move(guid)) {}

  std::string GUID;

  // Replaces GUID with a fresh random one (an authoring operation).
  void SetGUID();
  // Appends an element `name` holding GUID as the last child of `root` and returns it.
  pugi::xml_node Save(pugi::xml_document& doc, pugi::xml_node root, const char* name) const;
};

}  // namespace Quendrix::DataAssets
