#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/CallbackList.h"

namespace platform::core {
namespace {

struct Recorder {
  std::string log;
  CallbackList<void()>* list = nullptr;
  Subscription later;
  void A() { log += 'A'; }
  void B() { log += 'B'; }
  void AddA() {
    log += '+';
    if (!later.Active()) later = list->Subscribe<&Recorder::A>(this);
  }
};

TEST(CallbackList, OrderAndDuplicates) {
  Recorder r;
  CallbackList<void()> list;
  Subscription a1 = list.Subscribe<&Recorder::A>(&r);
  list.Add<&Recorder::B>(&r);
  Subscription a2 = list.Subscribe<&Recorder::A>(&r);
  list.Invoke();
  EXPECT_EQ(r.log, "ABA");
  a1.Reset();  // the same delegate twice: each handle ends its own entry
  r.log.clear();
  list.Invoke();
  EXPECT_EQ(r.log, "BA");
  EXPECT_TRUE(a2.Active());
}

TEST(CallbackList, SubscribersAddedDuringInvokeWaitForTheNextCall) {
  Recorder r;
  CallbackList<void()> list;
  r.list = &list;
  list.Add<&Recorder::AddA>(&r);
  list.Add<&Recorder::B>(&r);
  list.Invoke();
  EXPECT_EQ(r.log, "+B");
  r.log.clear();
  list.Invoke();
  EXPECT_EQ(r.log, "+BA");
  EXPECT_EQ(list.Count(), 3u);
}

TEST(CallbackList, ReturnsLastResultAndOwnsLambdas) {
  CallbackList<int(int)> list;
  EXPECT_EQ(list.Invoke(1), 0);
  int calls = 0;
  list.AddOwned([&calls](int x) {
    ++calls;
    return x + 1;
  });
  EXPECT_EQ(list.Invoke(3), 4);
  CallbackList<int(int)> copy = list;  // shares the owned lambda
  list.Clear();
  EXPECT_EQ(copy.Invoke(5), 6);
  EXPECT_EQ(calls, 2);
}

// A subscriber that keeps its handle, as components do.
struct Listener {
  std::string* log;
  char mark;
  Subscription subscription;
  Listener(std::string& l, char m, CallbackList<void()>& list) : log(&l), mark(m) {
    subscription = list.Subscribe<&Listener::Hear>(this);
  }
  void Hear() { *log += mark; }
};

TEST(Subscription, DestroyedSubscriberIsNeverCalled) {
  std::string log;
  CallbackList<void()> list;
  auto a = std::make_unique<Listener>(log, 'a', list);
  auto b = std::make_unique<Listener>(log, 'b', list);
  auto c = std::make_unique<Listener>(log, 'c', list);
  b.reset();
  list.Invoke();
  EXPECT_EQ(log, "ac");
  // Destroyed by an earlier subscriber in the same raise: skipped, and the
  // raise goes on to the rest.
  log.clear();
  struct Killer {
    std::unique_ptr<Listener>* victim;
    void Kill() { victim->reset(); }
  } killer{&c};
  CallbackList<void()> raised;
  Subscription kill = raised.Subscribe<&Killer::Kill>(&killer);
  auto d = std::make_unique<Listener>(log, 'd', raised);
  c->subscription = raised.Subscribe<&Listener::Hear>(c.get());
  raised.Invoke();
  EXPECT_EQ(log, "d");
  EXPECT_EQ(raised.Count(), 2u);
}

TEST(Subscription, ListDestroyedBeforeHandle) {
  std::string log;
  Subscription kept;
  {
    CallbackList<void()> list;
    Listener l(log, 'a', list);
    kept = std::move(l.subscription);
    EXPECT_TRUE(kept.Active());
  }
  // The list disconnected it: resetting or dropping it touches nothing.
  EXPECT_FALSE(kept.Active());
  kept.Reset();
  Subscription moved = std::move(kept);
  EXPECT_FALSE(moved.Active());
}

TEST(Subscription, UnsubscribeDuringRaise) {
  std::string log;
  CallbackList<void()> list;
  struct Dropper {
    std::string* log;
    Subscription self;
    Subscription* other;
    CallbackList<void()>* list;
    void Hear() {
      *log += 'D';
      self.Reset();
      other->Reset();
      // Subscribed again during the raise: waits for the next one.
      self = list->Subscribe<&Dropper::Hear>(this);
    }
  };
  Listener first(log, 'F', list);
  Dropper dropper{&log, {}, nullptr, &list};
  dropper.self = list.Subscribe<&Dropper::Hear>(&dropper);
  Listener later(log, 'L', list);
  dropper.other = &later.subscription;
  Listener last(log, 'Z', list);
  list.Invoke();
  EXPECT_EQ(log, "FDZ");  // L was removed before its turn, D was called once
  EXPECT_FALSE(later.subscription.Active());
  log.clear();
  list.Invoke();
  EXPECT_EQ(log, "FZD");
  EXPECT_EQ(list.Count(), 3u);
}

TEST(Subscription, MovedHandlesKeepGoverningTheirEntries) {
  std::string log;
  CallbackList<void()> list;
  std::vector<std::unique_ptr<Listener>> listeners;
  std::vector<Subscription> handles;  // grows, so every handle moves a few times
  for (char m : std::string("abcdefgh")) {
    listeners.push_back(std::make_unique<Listener>(log, m, list));
    handles.push_back(std::move(listeners.back()->subscription));
    EXPECT_FALSE(listeners.back()->subscription.Active());
  }
  handles.erase(handles.begin() + 2);  // moves the later ones down, ends c
  handles[0] = std::move(handles[1]);  // ends a, handles[0] now governs b
  list.Invoke();
  EXPECT_EQ(log, "bdefgh");
  handles.clear();
  EXPECT_TRUE(list.Empty());

  // A moved list takes its entries and its handles along; a copy leaves the
  // governed entries with the original.
  log.clear();
  auto source = std::make_unique<CallbackList<void()>>();
  Listener x(log, 'x', *source);
  source->AddOwned([&log] { log += 'o'; });
  CallbackList<void()> copy = *source;
  CallbackList<void()> moved = std::move(*source);
  source.reset();
  EXPECT_TRUE(x.subscription.Active());
  moved.Invoke();
  copy.Invoke();
  EXPECT_EQ(log, "xoo");
  x.subscription.Reset();
  EXPECT_EQ(moved.Count(), 1u);
}

}  // namespace
}  // namespace platform::core
