/*
 * Exercises listener order, removal and changes made while an event is being raised. Listeners
 * append a tag and the argument to one shared list, so a single comparison shows who was called,
 * in what order and with what value. Permanent listeners survive removal; those added from code
 * are found again by target address and operation name.
 */
#include "platform/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mg;

namespace {

struct EventTest : ::testing::Test {
  std::vector<std::string> calls;
  // Only their addresses matter, as keys for removal; the values are not read.
  int targetA = 0, targetB = 0;  // stand-ins for listening objects
  Event<int32_t> event;

  // The tag is captured by value because the parameter is gone once this returns. With tag "a",
  // raising 7 records "a7".
  Event<int32_t>::Fn Record(std::string tag) {
    return [this, tag](int32_t v) { calls.push_back(tag + std::to_string(v)); };
  }
};

TEST_F(EventTest, InvokeCallsEveryListenerInOrderWithTheArgument) {
  event.AddPermanentListener(&targetA, "OnTemplate", Record("p"));
  event.AddListener(&targetA, "Refresh", Record("a"));
  event.AddListener(&targetB, "Refresh", Record("b"));
  event.Invoke(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"p7", "a7", "b7"}));
}

TEST_F(EventTest, RemoveAllDropsOnlyCodeAddedListeners) {
  event.AddListener(&targetA, "Refresh", Record("a"));
  event.AddPermanentListener(&targetA, "OnTemplate", Record("p"));
  event.AddListener(&targetB, "Refresh", Record("b"));
  event.RemoveAllListeners();
  // The full count includes permanent listeners, the code count leaves them out.
  EXPECT_EQ(event.ListenerCount(), 1);
  EXPECT_EQ(event.CodeListenerCount(), 0);
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"p1"}));
}

TEST_F(EventTest, RemoveOneNeedsTheSameTargetAndOperation) {
  struct Case {
    const void* target;
    const char* operation;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {&targetA, "Refresh", {"perm1", "b1", "a2"}},              // first match only
      {&targetA, "Other", {"perm1", "a1", "b1", "a2"}},          // operation differs
      {&targetB, "OnTemplate", {"perm1", "a1", "b1", "a2"}},     // permanent ones stay
      {nullptr, "Refresh", {"perm1", "a1", "b1", "a2"}},         // target differs
      {&targetB, "Refresh", {"perm1", "a1", "a2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    // A new event for each case, since a removal would carry over to the next; the list of calls
    // is shared and must be cleared.
    Event<int32_t> e;
    calls.clear();
    e.AddPermanentListener(&targetB, "OnTemplate", Record("perm"));
    e.AddListener(&targetA, "Refresh", Record("a"));
    e.AddListener(&targetB, "Refresh", Record("b"));
    // Same target and operation as the first "a" listener, but it records v + 1. Raising 1 gives
    // "a1" and "a2", which shows which of the two was removed.
    e.AddListener(&targetA, "Refresh",
                  [this](int32_t v) { calls.push_back("a" + std::to_string(v + 1)); });
    e.RemoveListener(c.target, c.operation);
    e.Invoke(1);
    EXPECT_EQ(calls, c.expected);
  }
}

TEST_F(EventTest, AListenerMayRemoveItselfWhileBeingCalled) {
  // The running callable removes its own entry, so the raise must keep it alive until it returns
  // and must still reach the listener after it.
  event.AddListener(&targetA, "Once", [this](int32_t v) {
    calls.push_back("once" + std::to_string(v));
    event.RemoveListener(&targetA, "Once");
  });
  event.AddListener(&targetB, "Always", Record("always"));
  event.Invoke(1);
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"once1", "always1", "always2"}));
  EXPECT_EQ(event.CodeListenerCount(), 1);
}

TEST_F(EventTest, ChangesDuringARaiseTakeEffectFromTheNextOne) {
  // Removed during the raise: still called this once. Added: not yet called.
  event.AddListener(&targetA, "First", [this](int32_t v) {
    calls.push_back("first" + std::to_string(v));
    // Empties the list in the middle of the raise. "Second" is called all the same, and "Late"
    // first hears the value 2.
    event.RemoveAllListeners();
    event.AddListener(&targetB, "Late", Record("late"));
  });
  event.AddListener(&targetB, "Second", Record("second"));
  event.Invoke(1);
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1", "late2"}));
}

TEST_F(EventTest, AListenerKeepsItsOwnStateBetweenRaises) {
  std::vector<int> seen;
  // The counter lives inside the stored callable. If a raise called a fresh copy of each listener,
  // every call would start from 0 and record 1, 1, 1.
  event.AddListener(&targetA, "Count", [&seen, n = 0](int32_t) mutable { seen.push_back(++n); });
  event.Invoke(0);
  event.Invoke(0);
  event.Invoke(0);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(EventWithoutArguments, WorksLikeTheOthers) {
  MyEvent e;
  int fired = 0;
  int owner = 0;
  e.AddListener(&owner, "OnCoinChange", [&] { ++fired; });
  e.Invoke();
  e.RemoveListener(&owner, "OnCoinChange");
  e.Invoke();
  EXPECT_EQ(fired, 1);
}

}  // namespace
