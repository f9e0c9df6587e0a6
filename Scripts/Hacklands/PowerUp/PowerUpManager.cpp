/*
 * Dispatches calls by id through one table of power-ups and passes the slice events of the linked
 * scanners on to the cleaver as wear. The subscriptions are made on the first frame and held as a
 * member.
 */
#include "Scripts/Hacklands/PowerUp/PowerUpManager.h"

#include "Quendrix/Scripts/DataAssets/AudioEvent.h"
#include "Scripts/Hacklands/UIMessages.h"

namespace Hacklands {

void PowerUpManager::OnFirstFrame() {
  // A repeated call finds the list filled and does not subscribe the scanners twice.
  if (!_scannerSubscriptions.empty()) return;
  _scannerSubscriptions.reserve(_sliceScanners.size());
  for (auto* scanner : _sliceScanners)
    if (scanner) _scannerSubscriptions.push_back(scanner->OnSliced.Subscribe<&PowerUpManager::SliceHandler>(this));
}

void PowerUpManager::Start(PowerUpId id) {
  Quendrix::DataAssets::TextItem* text = _texts[std::size_t(id)];
  if (_messages && text) _messages->ShowMessage(text);
  if (_activatePowerUpSound) _activatePowerUpSound->Play();
  PowerUp(id).Start();
}

void PowerUpManager::ResetPowerUps() {
  for (int id = kPowerUpCount - 1; id >= 0; --id) Stop(PowerUpId(id));
}

void PowerUpManager::UpdatePowerUps() {
  for (IPowerUp* powerUp : _table) powerUp->Update();
}

}  // namespace Hacklands
