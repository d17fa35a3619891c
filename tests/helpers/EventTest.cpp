/*
 * Checks how Event stores and calls its listeners: in the order added, with ids for removal, and
 * against a list fixed at the moment a raise begins. Listeners may therefore add, remove, clear or
 * raise again while running, and such changes show up in later raises.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpers/Event.h"

using Tolvane::Helpers::Event;

TEST(Event, ListenersRunInTheOrderAdded) {
  Event<int> event;
  std::vector<std::string> calls;
  event.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
  const auto b = event.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
  event.Add([&](int v) { calls.push_back("c" + std::to_string(v)); });
  event.Raise(1);
  EXPECT_TRUE(event.Remove(b));
  EXPECT_FALSE(event.Remove(b));
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
}

TEST(Event, ARaiseUsesTheListAsItWasWhenItBegan) {
  Event<> event;
  std::vector<std::string> calls;
  Event<>::ListenerId second = 0;
  event.Add([&] {
    calls.push_back("first");
    event.Remove(second);                         // still runs in this raise
    event.Add([&] { calls.push_back("late"); });  // first runs on the next raise
  });
  second = event.Add([&] { calls.push_back("second"); });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
  // Both raises added a "late" listener and the second was removed, which leaves first, late,
  // late.
  EXPECT_EQ(event.size(), 3u);
}

TEST(Event, ListenerMayRaiseAgainAndClearDuringARaise) {
  Event<int> event;
  std::vector<int> seen;
  event.Add([&](int depth) {
    seen.push_back(depth);
    if (depth < 2) event.Raise(depth + 1);
  });
  event.Add([&](int depth) {
    seen.push_back(10 + depth);
    event.Clear();
  });
  // Depths 0, 1 and 2 nest inside the first listener before the second one runs at all. It then
  // runs as the raises unwind, giving 12, 11, 10, even though the innermost call has already
  // cleared the list.
  event.Raise(0);
  // The nested raise started while both listeners were listed; the clear empties later raises.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 12, 11, 10}));
  EXPECT_TRUE(event.empty());
}
