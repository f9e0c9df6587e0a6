#pragma once

namespace Hacklands {

class PowerUpManager;

// One power-up as the manager runs it. It runs while its counter is positive;
// starting one that runs restarts it. The manager shows the message and plays
// the sound of a start; a power-up only changes what it governs.
class IPowerUp {
 public:
  virtual ~IPowerUp() = default;
  virtual void Start() = 0;
  // Once per playing frame.
  virtual void Update() = 0;
  virtual void Stop() = 0;
  virtual bool Running() const = 0;
};

// A power-up that acts on what the manager's authored links name.
class ManagedPowerUp : public IPowerUp {
 public:
  explicit ManagedPowerUp(const PowerUpManager& links) : _links(links) {}

 protected:
  const PowerUpManager& _links;
};

}  // namespace Hacklands
