#include <gtest/gtest.h>

#include <string>

#include "Quendrix/Scripts/States/StateMachine.h"

namespace Quendrix::States {
namespace {

// Events a (ignorable), b (not ignorable), c (ignorable).
class StateMachineTest : public ::testing::Test {
 protected:
  StateEvent a, b{false}, c;
  State idle;
  StateMachine machine{&idle};

  std::string Drain() {
    std::string order;
    while (StateEvent* e = machine.GetFirstEvent(false)) order += Name(e);
    return order;
  }
  char Name(StateEvent* e) const { return e == &a ? 'a' : (e == &b ? 'b' : 'c'); }
};

TEST_F(StateMachineTest, QueueIsFirstInFirstOutWithDuplicates) {
  EXPECT_EQ(machine.GetFirstEvent(false), nullptr);
  EXPECT_TRUE(machine.Events().empty());
  machine.SendEvent(&a);
  machine.SendEvent(&b);
  machine.SendEvent(&c);
  machine.SendEvent(&a);
  EXPECT_EQ(Drain(), "abca");
}

TEST_F(StateMachineTest, UnhandledEventsWaitOrVanish) {
  machine.SendEvent(&b);
  machine.SendEvent(&c);
  machine.UnhandledEvent(machine.GetFirstEvent(false));  // b comes back behind c
  machine.UnhandledEvent(nullptr);
  EXPECT_EQ(Drain(), "cb");

  machine.SendEvent(&a);
  machine.SendEvent(&c);
  machine.UnhandledEvent(machine.GetFirstEvent(false));  // a is ignorable: gone
  EXPECT_EQ(Drain(), "c");
}

TEST_F(StateMachineTest, ClearingKeepsOnlyWhatCannotBeIgnored) {
  machine.SendEvent(&a);
  machine.SendEvent(&b);
  machine.SendEvent(&c);
  machine.ClearEvents(true);
  EXPECT_EQ(Drain(), "b");

  for (StateEvent* e : {&a, &c, &b, &a}) machine.SendEvent(e);
  EXPECT_EQ(machine.GetFirstEvent(true), &a);
  EXPECT_EQ(Drain(), "b");

  machine.SendEvent(&b);
  machine.ClearEvents(false);
  EXPECT_TRUE(machine.Events().empty());
}

// A two-state owner in the pattern the menus use: idle goes to shown on `a`,
// shown goes back on `b`; anything else is passed to UnhandledEvent.
struct Owner {
  State idle, shown;
  StateEvent show, hide{false};
  StateMachine machine{&idle};
  int transitions = 0;

  Owner() {
    idle.OnUpdate = State::Handler::Bind<&Owner::Idle>(this);
    shown.OnUpdate = State::Handler::Bind<&Owner::Shown>(this);
  }
  State* Idle(EventQueue&) { return Handle(&show, &shown); }
  State* Shown(EventQueue&) { return Handle(&hide, &idle); }
  State* Handle(StateEvent* wanted, State* next) {
    StateEvent* e = machine.GetFirstEvent(false);
    if (e == wanted) {
      ++transitions;
      return next;
    }
    machine.UnhandledEvent(e);
    return nullptr;
  }
};

TEST(StateMachine, HandlersSwitchStatesOneEventPerUpdate) {
  Owner o;
  o.machine.Update();  // nothing queued: stays
  EXPECT_EQ(o.machine.CurrentState(), &o.idle);

  o.machine.SendEvent(&o.hide);  // not handled while idle, and not ignorable: waits
  o.machine.SendEvent(&o.show);
  o.machine.Update();
  EXPECT_EQ(o.machine.CurrentState(), &o.idle);
  o.machine.Update();
  EXPECT_EQ(o.machine.CurrentState(), &o.shown);
  o.machine.Update();  // the waiting hide is handled now
  EXPECT_EQ(o.machine.CurrentState(), &o.idle);
  EXPECT_EQ(o.transitions, 2);
  EXPECT_TRUE(o.machine.Events().empty());

  State noHandler;
  StateMachine stuck(&noHandler);
  stuck.SendEvent(&o.show);
  stuck.Update();
  EXPECT_EQ(stuck.CurrentState(), &noHandler);
  EXPECT_EQ(stuck.Events().size(), 1u);
}

}  // namespace
}  // namespace Quendrix::States
