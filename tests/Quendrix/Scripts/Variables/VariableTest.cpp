/*
 * Checks variables that notify on writes, references that choose between a constant and a
 * variable, and variable references whose target can be swapped at run time. A write stores the
 * value first and then calls the subscribers in order, even when the value is unchanged. A
 * variable reference given a target by SetVariable passes on that target's notifications, except
 * for the Vector3 kind, which reports swaps alone. Counter tallies the calls in most tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "Quendrix/Scripts/Variables/References/BoolReference.h"
#include "Quendrix/Scripts/Variables/References/FloatReference.h"
#include "Quendrix/Scripts/Variables/References/IntReference.h"
#include "Quendrix/Scripts/Variables/References/StringReference.h"
#include "Quendrix/Scripts/Variables/Variables/FloatVariableReference.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariableReference.h"
#include "Quendrix/Scripts/Variables/Variables/StringVariable.h"
#include "Quendrix/Scripts/Variables/Variables/TransformVariable.h"
#include "Quendrix/Scripts/Variables/Variables/Vector3VariableReference.h"
#include "platform/ui/Toggle.h"
#include "tests/support/HeadlessWorld.h"

namespace Quendrix::Variables {
namespace {

using platform::core::Vec3;

// Counts notifications.
struct Counter {
  int calls = 0;
  void Hit() { ++calls; }
  platform::core::Delegate<void()> Callback() { return platform::core::Delegate<void()>::Bind<&Counter::Hit>(this); }
};

TEST(Variable, EveryWriteNotifiesInSubscriptionOrderWithDuplicates) {
  IntVariable v;
  std::string order;
  v.OnChanged.AddOwned([&] { order += 'a'; });
  Counter c;
  platform::core::Subscription first = v.SubscribeOnChanged(c.Callback());
  platform::core::Subscription second = v.SubscribeOnChanged(c.Callback());
  // Reads the variable inside the callback, which shows that the new value is already stored when
  // subscribers run.
  v.OnChanged.AddOwned([&] { order += std::to_string(v.Value()); });

  v.SetValue(5);
  v.SetValue(5);  // the same value notifies again
  EXPECT_EQ(order, "a5a5");
  // The same callback was added twice and two writes were made, 2 * 2 = 4 calls. With one entry
  // removed, the next write adds a single call.
  EXPECT_EQ(c.calls, 4);

  second.Reset();  // ends its own entry, not the first's
  v.SetValue(6);
  EXPECT_EQ(c.calls, 5);
}

TEST(Variable, ValuesWhenCreatedAndThroughTheContract) {
  EXPECT_FALSE(BoolVariable().Value());
  EXPECT_EQ(FloatVariable().Value(), 0.0f);
  EXPECT_EQ(StringVariable().Value(), "");
  EXPECT_EQ(Vector3Variable().Value(), Vec3(0));
  EXPECT_EQ(TransformVariable().Value(), nullptr);

  StringVariable s;
  // Subscribing and writing through the interface must reach the same value and the same
  // subscribers as the concrete variable.
  IVariable<std::string>& contract = s;
  Counter c;
  platform::core::Subscription s1 = contract.SubscribeOnChanged(c.Callback());
  contract.SetValue("hello");
  EXPECT_EQ(s.Value(), "hello");
  EXPECT_EQ(c.calls, 1);
}

TEST(Variable, BoolTakesAToggleState) {
  testing_support::HeadlessWorld world;
  auto& toggle = world.Create("toggle").AddComponent<platform::ui::Toggle>();
  BoolVariable v;
  Counter c;
  platform::core::Subscription subscription = v.SubscribeOnChanged(c.Callback());
  // The toggle is changed without its own event, so the count comes purely from the three Set
  // calls, the last of which repeats false.
  toggle.SetIsOnWithoutNotify(true);
  v.Set(toggle);
  EXPECT_TRUE(v.Value());
  toggle.SetIsOnWithoutNotify(false);
  v.Set(toggle);
  v.Set(toggle);
  EXPECT_FALSE(v.Value());
  EXPECT_EQ(c.calls, 3);
}

TEST(Reference, ReadsConstantOrVariable) {
  FloatVariable f(2.5f);
  FloatReference r;
  EXPECT_TRUE(r.UseConstant);
  EXPECT_EQ(r.Value(), 0.0f);
  r.ConstValue = 1;
  r.Variable = &f;
  EXPECT_EQ(r.Value(), 1.0f);  // the constant wins while UseConstant is set
  r.UseConstant = false;
  EXPECT_EQ(r.Value(), 2.5f);

  BoolReference missing;
  missing.UseConstant = false;
  missing.ConstValue = true;
  EXPECT_TRUE(missing.Value());  // no variable: the constant stands in
}

TEST(Reference, IntWritesGoToTheConstantSilentlyOrToTheVariable) {
  IntVariable v(3);
  Counter c;
  platform::core::Subscription subscription = v.SubscribeOnChanged(c.Callback());
  IntReference r;
  r.Variable = &v;

  // While the constant is in use, a write stays inside the reference: the variable keeps 3 and its
  // subscribers hear nothing.
  r.SetValue(9);
  EXPECT_EQ(r.ConstValue, 9);
  EXPECT_EQ(v.Value(), 3);
  EXPECT_EQ(c.calls, 0);

  r.UseConstant = false;
  r.SetValue(11);
  EXPECT_EQ(v.Value(), 11);
  EXPECT_EQ(r.Value(), 11);
  EXPECT_EQ(c.calls, 1);
}

TEST(VariableReference, RelaysTheCurrentTargetOnly) {
  FloatVariable a, b;
  FloatVariableReference ref;
  Counter c;
  ref.OnChanged.Add(c.Callback());

  ref.SetVariable(&a);
  // Setting the same target again must not add a second relay, or one write to a would be reported
  // twice.
  ref.SetVariable(&a);  // same target again: notified, still one relay
  EXPECT_EQ(c.calls, 2);
  EXPECT_EQ(a.OnChanged.Count(), 1u);
  a.SetValue(1);
  EXPECT_EQ(c.calls, 3);

  // The switch itself notifies, taking the count from 3 to 4, and it removes the relay from a, so
  // the write to a on the next line goes unheard.
  ref.SetVariable(&b);
  a.SetValue(2);
  EXPECT_EQ(c.calls, 4);  // only the switch
  b.SetValue(7);
  EXPECT_EQ(c.calls, 5);
  EXPECT_EQ(ref.Value(), 7.0f);
  EXPECT_EQ(a.OnChanged.Count(), 0u);
}

TEST(VariableReference, NoneTargetAndAuthoredTarget) {
  IntVariable v(4);
  IntVariableReference ref(&v);  // authored: read, not relayed until written at run time
  Counter c;
  ref.OnChanged.Add(c.Callback());
  EXPECT_EQ(ref.Value(), 4);
  v.SetValue(5);
  EXPECT_EQ(c.calls, 0);

  // Clearing the target notifies once, and the reference then reads 0 rather than the 5 it last
  // saw.
  ref.SetVariable(nullptr);
  EXPECT_EQ(c.calls, 1);
  EXPECT_EQ(ref.Value(), 0);
  v.SetValue(6);
  EXPECT_EQ(c.calls, 1);
}

TEST(VariableReference, Vector3NotifiesOnlyOnSwaps) {
  Vector3Variable v;
  Vector3VariableReference ref;
  Counter c;
  ref.OnChanged.Add(c.Callback());
  ref.SetVariable(&v);
  v.SetValue(Vec3(1, 2, 3));
  EXPECT_EQ(c.calls, 1);
  // Reading goes straight to the target, so the new value is visible although its write was not
  // announced.
  EXPECT_EQ(ref.Value(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace Quendrix::Variables
