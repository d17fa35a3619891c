/*
 * Checks the change rule of Value: a write through Set or through the _ member reaches the changed
 * listeners only when it differs from the held value, and the new value is already readable when
 * they run.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "helpers/Value.h"

using Tolvane::Helpers::Value;

TEST(Value, WritingTheHeldValueCallsNobody) {
  Value<int> value(3);
  int calls = 0;
  value.changed.Add([&](const int&, const int&) { ++calls; });
  value.Set(3);
  value._ = 3;
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(value.Get(), 3);
}

TEST(Value, AChangeIsStoredBeforeListenersHearNewThenOld) {
  Value<std::string> value("menu");
  std::vector<std::string> heard;
  value.changed.Add([&](const std::string& now, const std::string& old) {
    heard.push_back(now + "<-" + old + " reads " + value.Get());
  });
  value.Set("game");
  value._ = "end";
  const std::string read = value._;
  EXPECT_EQ(read, "end");
  EXPECT_EQ(heard, (std::vector<std::string>{"game<-menu reads game", "end<-game reads end"}));
}

TEST(Value, TheConstructorAndCopiesCallNobodyAndCopiesKeepNoListeners) {
  int calls = 0;
  Value<int> original(1);
  original.changed.Add([&](const int&, const int&) { ++calls; });
  Value<int> copy(original);
  copy.Set(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(original.Get(), 1);
  // The values differ, 2 against 1, so the listener on original runs once. The same listener
  // stayed silent for copy.Set(2) because the copy started with none.
  original._ = copy._;  // reads the copy, writes the original through the change rule
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(original.Get(), 2);
}
