#include "platform/core/CallbackList.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::core {
namespace {

struct Recorder {
  std::string log;
  CallbackList<void()>* list = nullptr;
  void A() { log += 'A'; }
  void B() { log += 'B'; }
  void RemoveSelfB() {
    log += 'b';
    list->Remove<&Recorder::RemoveSelfB>(this);
  }
  void AddA() {
    log += '+';
    list->Add<&Recorder::A>(this);
  }
};

TEST(CallbackList, OrderDuplicatesAndSingleRemoval) {
  Recorder r;
  CallbackList<void()> list;
  list.Add<&Recorder::A>(&r);
  list.Add<&Recorder::B>(&r);
  list.Add<&Recorder::A>(&r);
  list.Invoke();
  EXPECT_EQ(r.log, "ABA");
  EXPECT_TRUE(list.Remove<&Recorder::A>(&r));
  r.log.clear();
  list.Invoke();
  EXPECT_EQ(r.log, "AB");
  EXPECT_FALSE((list.Remove(Delegate<void()>::Bind<&Recorder::A>(static_cast<Recorder*>(nullptr)))));
}

TEST(CallbackList, ChangesDuringInvokeTakeEffectNextTime) {
  Recorder r;
  CallbackList<void()> list;
  r.list = &list;
  list.Add<&Recorder::RemoveSelfB>(&r);
  list.Add<&Recorder::AddA>(&r);
  list.Add<&Recorder::B>(&r);
  list.Invoke();
  EXPECT_EQ(r.log, "b+B");  // the added A waits for the next call
  r.log.clear();
  list.Invoke();
  EXPECT_EQ(r.log, "+BA");
  EXPECT_EQ(list.Count(), 4u);
}

TEST(CallbackList, ReturnsLastResultAndOwnsLambdas) {
  CallbackList<int(int)> list;
  EXPECT_EQ(list.Invoke(1), 0);
  int calls = 0;
  list.AddOwned([&calls](int x) { ++calls; return x + 1; });
  auto second = list.AddOwned([&calls](int x) { ++calls; return x * 10; });
  EXPECT_EQ(list.Invoke(3), 30);
  EXPECT_TRUE(list.Remove(second));
  EXPECT_EQ(list.Invoke(3), 4);
  CallbackList<int(int)> copy = list;  // shares the owned lambda
  EXPECT_EQ(copy.Invoke(5), 6);
  EXPECT_EQ(calls, 4);
}

}  // namespace
}  // namespace platform::core
