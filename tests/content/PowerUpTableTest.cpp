// The power-ups' content table: one entry for every id, and what the props
// make of each entry (its bonus item, the request that throws it, the event
// its slice raises) with the message it names among the shipped texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Quendrix/Scripts/DataAssets/TextItem.h"
#include "Scripts/Hacklands/BonusItems/BonusItem.h"
#include "Scripts/Hacklands/BonusItems/BonusItemLaunchEvent.h"
#include "content/PowerUpTable.h"
#include "content/Props.h"
#include "content/Texts.h"
#include "platform/scene/AssetRegistry.h"

namespace content {
namespace {

TEST(PowerUpTableTest, EveryIdHasExactlyOneEntry) {
  std::set<int> ids;
  std::set<std::string> names;
  for (const PowerUpContent& entry : PowerUpTable()) {
    EXPECT_TRUE(ids.insert(int(entry.id)).second) << "id " << int(entry.id) << " twice";
    EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " twice";
  }
  EXPECT_EQ(ids.size(), size_t(Hacklands::kPowerUpCount));
  for (int id = 0; id < Hacklands::kPowerUpCount; ++id) EXPECT_EQ(int(PowerUpEntry(Hacklands::PowerUpId(id)).id), id);
}

TEST(PowerUpTableTest, EachEntryGetsItsOwnBonusItemLaunchRequestHitEventAndShippedMessage) {
  platform::scene::AssetRegistry assets;
  const char* source = std::getenv("HACKLANDS_SOURCE_DIR");
  LoadTexts(assets, (std::filesystem::path(source ? source : ".") / "assets" / "texts.json").string());
  const PropSet props = InstallProps(assets);
  for (const PowerUpContent& entry : PowerUpTable()) {
    SCOPED_TRACE(entry.name);
    const BonusKind& bonus = props.Bonus(entry.id);
    ASSERT_NE(bonus.item, nullptr);
    EXPECT_EQ(bonus.item, assets.Find<Hacklands::BonusItem>(entry.name));
    EXPECT_NE(bonus.item->Icon, nullptr);
    EXPECT_EQ(bonus.item->HitEvent, assets.Find<Quendrix::DataAssets::GameEvent>(entry.hitEvent));
    ASSERT_NE(bonus.launch, nullptr);
    EXPECT_EQ(bonus.launch, assets.Find<Hacklands::BonusItemLaunchEvent>(std::string("Launch") + entry.name));
    EXPECT_EQ(bonus.launch->_bonusItem, bonus.item);
    EXPECT_NE(assets.Find<Quendrix::DataAssets::TextItem>(entry.text), nullptr) << entry.text;
  }
  // A second install finds the same props again.
  const PropSet again = InstallProps(assets);
  for (const PowerUpContent& entry : PowerUpTable()) EXPECT_EQ(again.Bonus(entry.id).item, props.Bonus(entry.id).item);
}

}  // namespace
}  // namespace content
