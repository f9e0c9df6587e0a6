#pragma once
#include <istream>
#include <ostream>
#include <pugixml.hpp>
#include <span>

#include "Quendrix/Scripts/DataAssets/Identifier.h"
#include "platform/core/CallbackList.h"
#include "platform/scene/DataAsset.h"

namespace Quendrix::DataAssets {

// A shared, swappable pointer to the current identifier of some kind (the
// current language, say). Every write notifies; loading from a save does not.
class IdentifierReference : public platform::scene::DataAsset {
 public:
  IdentifierReference() = default;
  explicit IdentifierReference(Identifier* authored) : _identifier(authored) {}
  // The text list's current language forgets a reference that goes.
  ~IdentifierReference() override;

  platform::core::CallbackList<void()> ValueChanged;

  Identifier* Variable() const { return _identifier; }
  void SetVariable(Identifier* identifier) {
    _identifier = identifier;
    ValueChanged.Invoke();
  }

  // The first of `known` whose GUID equals the node's text exactly, or
  // `defaultId` when the node is missing or nothing matches.
  void Load(pugi::xml_node node, std::span<Identifier* const> known, Identifier* defaultId);
  // The current identifier's Save; nothing without a current identifier.
  pugi::xml_node Save(pugi::xml_document& doc, pugi::xml_node root, const char* name) const;

  // Byte-stream form: the GUID as length-prefixed UTF-8 (the byte count in
  // 7-bit groups, least significant first, high bit set on all but the last).
  // A stream that ends early or holds an implausible length resolves to
  // `defaultId`, with a log line.
  void Load(std::istream& br, std::span<Identifier* const> known, Identifier* defaultId);
  // Writes the current GUID (empty text without a current identifier).
  void Save(std::ostream& bw) const;

 private:
  Identifier* _identifier = nullptr;
};

}  // namespace Quendrix::DataAssets
