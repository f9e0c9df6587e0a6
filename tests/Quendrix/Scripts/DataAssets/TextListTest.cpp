/*
 * Checks the path of a language change: a TextList setter picks an identifier by its position in
 * Languages and writes it to the published reference, whose ValueChanged is relayed to the static
 * OnLanguageChanged. TextList::Init publishes the reference and sets up that relay, so it has to
 * run before the setters have an effect. The tests count notifications and reset the counter after
 * Init, which notifies too.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "platform/scene/AssetRegistry.h"

namespace Quendrix::DataAssets {
namespace {

class TextListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& language : languages) {
      language = std::make_unique<Identifier>();
      list.Languages.push_back(language.get());
    }
    TextList::OnLanguageChanged.AddOwned([this] { ++notified; });
  }
  // Both statics outlive the test, and the subscribed lambda captures this fixture, so they are
  // cleared before it is destroyed.
  void TearDown() override {
    TextList::Init(nullptr);
    TextList::OnLanguageChanged.Clear();
  }

  std::unique_ptr<Identifier> languages[7];
  TextList list;
  IdentifierReference current;
  int notified = 0;
};

TEST_F(TextListTest, InitPublishesTheReferenceAndNotifiesOnce) {
  TextList::Init(&current);
  EXPECT_EQ(TextList::CurrentLanguage, &current);
  EXPECT_EQ(notified, 1);
}

TEST_F(TextListTest, EachSetterSelectsItsPositionAndNotifiesOnce) {
  using Setter = void (TextList::*)();
  // The order here is the order expected in Languages: SetEnglish selects position 0, SetGerman
  // position 4 and SetItalian position 6.
  const Setter setters[] = {&TextList::SetEnglish, &TextList::SetRussian, &TextList::SetSpanish, &TextList::SetFrench,
                            &TextList::SetGerman,  &TextList::SetDutch,   &TextList::SetItalian};
  TextList::Init(&current);
  for (int position = 0; position < 7; ++position) {
    notified = 0;
    (list.*setters[position])();
    EXPECT_EQ(current.Variable(), languages[position].get()) << position;
    EXPECT_EQ(notified, 1) << position;
  }
}

TEST_F(TextListTest, AnyWriteToTheReferenceNotifiesEvenWithTheSameLanguage) {
  TextList::Init(&current);
  notified = 0;
  current.SetVariable(languages[0].get());
  current.SetVariable(languages[0].get());
  EXPECT_EQ(notified, 2);
}

TEST_F(TextListTest, RepeatedInitRelaysEachChangeOnce) {
  // The store publishes the language after every load.
  TextList::Init(&current);
  TextList::Init(&current);
  TextList::Init(&current);
  notified = 0;
  list.SetGerman();
  // If each Init added another relay, this single change would arrive three times.
  EXPECT_EQ(notified, 1);
}

TEST_F(TextListTest, ANewReferenceReplacesTheOldOne) {
  IdentifierReference older;
  TextList::Init(&older);
  TextList::Init(&current);
  notified = 0;
  older.SetVariable(languages[1].get());
  EXPECT_EQ(notified, 0);
  list.SetFrench();
  EXPECT_EQ(notified, 1);
  // The write by SetFrench went to the new reference alone; the old one keeps the value it was
  // given directly.
  EXPECT_EQ(older.Variable(), languages[1].get());
}

TEST_F(TextListTest, SettersWithoutAReferenceOrPositionDoNothing) {
  list.SetItalian();
  EXPECT_EQ(notified, 0);
  TextList shortList;
  shortList.Languages.push_back(languages[0].get());
  TextList::Init(&current);
  notified = 0;
  // SetItalian needs position 6, but this list holds only position 0, so the reference stays unset
  // and nobody is notified.
  shortList.SetItalian();
  EXPECT_EQ(current.Variable(), nullptr);
  EXPECT_EQ(notified, 0);
}

TEST_F(TextListTest, TheEndOfARunReleasesItsPublishedReference) {
  {
    platform::scene::AssetRegistry assets;
    auto& reference = assets.Create<IdentifierReference>("CurrentLanguage");
    assets.Create<TextList>("TextList");
    TextList::Init(&reference);
    ASSERT_EQ(TextList::CurrentLanguage, &reference);
  }
  // The registry owned the reference, so the static pointer would dangle if it were not cleared
  // along with it.
  EXPECT_EQ(TextList::CurrentLanguage, nullptr);
}

}  // namespace
}  // namespace Quendrix::DataAssets
