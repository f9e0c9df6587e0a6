#pragma once
// What any store of the player's record offers. The splash holds the game's
// store only through this interface.

namespace Quendrix::Persistence {

class IPersistenceManager {
 public:
  virtual ~IPersistenceManager() = default;
  // Reads the record from its file and publishes its language and sound settings.
  virtual void Load() = 0;
  // Writes the record; `incrementTag` raises the save counter first. False when the file could not be written.
  virtual bool Save(bool incrementTag) = 0;
};

}  // namespace Quendrix::Persistence
