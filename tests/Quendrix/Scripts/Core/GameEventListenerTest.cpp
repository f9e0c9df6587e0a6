#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Quendrix/Scripts/Core/GameEventListener.h"
#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "tests/support/HeadlessWorld.h"

namespace Quendrix::Core {
namespace {

using DataAssets::GameEvent;
using platform::scene::Object;

// A world with listeners named by one letter each, registered in creation order.
class GameEventListenerTest : public ::testing::Test {
 protected:
  // Built the way content builds objects: wired first, created when the build ends.
  GameEventListener& Add(char name) {
    world.Scene().BeginBuild();
    auto& listener = world.Create(std::string(1, name)).AddComponent<GameEventListener>();
    listener.Event = &event;
    listener.Response.AddOwned([this, name] { heard += name; });
    listener.ResponseWithDataObject = Object(int(name));
    listener.ResponseWithData.AddOwned([this](Object own, Object data) {
      heard += char(own.AsInt());
      dataSeen.push_back(data);
    });
    world.Scene().EndBuild();
    return listener;
  }

  GameEvent event;  // assets outlive the scenes, as in the game
  testing_support::HeadlessWorld world;
  std::string heard;
  std::vector<Object> dataSeen;
};

TEST_F(GameEventListenerTest, LatestRegisteredHearsFirst) {
  event.Raise();  // no listeners: nothing happens
  Add('A');
  Add('B');
  auto& c = Add('C');
  event.RegisterListener(&c);  // already there: still one entry
  event.UnregisterListener(nullptr);
  ASSERT_EQ(event.Listeners().size(), 3u);

  event.Raise();
  EXPECT_EQ(heard, "CBA");
  EXPECT_TRUE(dataSeen.empty());  // a raise without data leaves ResponseWithData alone
}

TEST_F(GameEventListenerTest, DataGoesWithTheListenersOwnObject) {
  Add('A');
  Add('B');
  event.Raise(Object(2.5f));
  event.Raise(Object());
  EXPECT_EQ(heard, "BABA");
  ASSERT_EQ(dataSeen.size(), 4u);
  EXPECT_EQ(dataSeen[0], Object(2.5f));
  EXPECT_TRUE(dataSeen[3].IsNone());
}

TEST_F(GameEventListenerTest, InactiveOrDestroyedListenersHearNothing) {
  auto& a = Add('A');
  auto& b = Add('B');
  Add('C');
  a.Object().SetActive(false);
  world.Scene().Destroy(b.Object());
  world.Step();
  event.Raise();
  EXPECT_EQ(heard, "C");

  a.Object().SetActive(true);  // registers again, now behind C
  event.Raise();
  EXPECT_EQ(heard, "CAC");
}

TEST_F(GameEventListenerTest, ResponseDisablingItsOwnListenerKeepsTheWalkGoing) {
  Add('A');
  Add('B');
  auto& c = Add('C');
  c.Response.AddOwned([&c] { c.SetEnabled(false); });
  event.Raise();
  EXPECT_EQ(heard, "CBA");
  heard.clear();
  event.Raise();
  EXPECT_EQ(heard, "BA");
}

TEST_F(GameEventListenerTest, ListenersAddedDuringARaiseWaitForTheNext) {
  auto& a = Add('A');
  auto& d = world.Create("late").AddComponent<GameEventListener>();
  d.Response.AddOwned([this] { heard += 'D'; });
  a.Response.AddOwned([&] { event.RegisterListener(&d); });
  event.Raise();
  EXPECT_EQ(heard, "A");
  event.Raise();
  EXPECT_EQ(heard, "ADA");
  event.UnregisterListener(&d);  // registered by hand, so its teardown would not do it
}

TEST_F(GameEventListenerTest, ResponseRemovingEarlierListenersCallsTheRestOnce) {
  auto& a = Add('A');
  auto& b = Add('B');
  Add('C');
  auto& d = Add('D');
  d.Response.AddOwned([&] {
    if (event.Listeners().size() == 4) {
      a.SetEnabled(false);
      b.SetEnabled(false);
    }
  });
  // The list shrinks to [C, D] under the walk: D is not met again, and the
  // removed A and B are not called.
  event.Raise();
  EXPECT_EQ(heard, "DC");

  // Removing every listener, its own included, ends the walk at once.
  heard.clear();
  d.Response.AddOwned([&] {
    for (auto* l : std::vector<GameEventListener*>(event.Listeners())) l->SetEnabled(false);
  });
  event.Raise();
  EXPECT_EQ(heard, "D");
  EXPECT_TRUE(event.Listeners().empty());
}

TEST_F(GameEventListenerTest, ListenerRemovedAndAddedAgainDuringARaiseWaitsForTheNext) {
  Add('A');
  auto& b = Add('B');
  Add('C');
  auto& d = Add('D');
  bool once = true;
  d.Response.AddOwned([&] {
    if (!once) return;
    once = false;
    b.SetEnabled(false);
    b.SetEnabled(true);  // back at the end of the list, behind D
  });
  event.Raise();
  EXPECT_EQ(heard, "DCA");
  heard.clear();
  event.Raise();
  EXPECT_EQ(heard, "BDCA");
}

TEST_F(GameEventListenerTest, NestedRaiseOfTheSameEventRunsItsOwnWalk) {
  Add('A');
  auto& b = Add('B');
  Add('C');
  bool nested = false;
  b.Response.AddOwned([&] {
    if (nested) return;
    nested = true;
    event.Raise();
  });
  // The inner raise hears everyone once; the outer one then goes on below B.
  event.Raise();
  EXPECT_EQ(heard, "CBCBAA");
}

TEST(GameEventLifetime, AnEventGoneFirstLeavesNoListenerPointingAtIt) {
  testing_support::HeadlessWorld world;
  auto& listener = world.Create("listener").AddComponent<GameEventListener>();
  {
    GameEvent shortLived;
    listener.Event = &shortLived;
    listener.SetEnabled(false);
    listener.SetEnabled(true);  // registers with the event
    EXPECT_EQ(shortLived.Listeners().size(), 1u);
  }
  EXPECT_EQ(listener.Event, nullptr);
  listener.SetEnabled(false);  // unregistering must not touch the freed event
}

}  // namespace
}  // namespace Quendrix::Core
