/*
 * Checks the fixed names and numbers of GameState and the tree of groups derived from those names.
 * A double underscore separates levels, so GAME__END__SUCCESS sits under GAME__END, which sits
 * under GAME, below a ROOT that covers everything. The tree is static and shared by the tests in
 * this process, so they must pass in any order and when run alone; for that reason the building
 * calls are expected to be repeatable. The flat list and the printed form are checked as two walks
 * over the same tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "state/GameStateGroups.h"

using namespace Tolvane::GameStateManagement;

namespace {

// Groups are held by unique_ptr and cannot be copied into an expected list, so the tests compare
// their titles, in order.
std::vector<std::string> Titles(const std::vector<std::unique_ptr<GameStateGroup>>& groups) {
  std::vector<std::string> titles;
  for (const auto& g : groups) titles.push_back(g->title);
  return titles;
}

// Looks at direct subgroups only: GAME__END is found from GAME, not from the root. A missing title
// throws, which fails the calling test and spares it a null check.
const GameStateGroup& Child(const GameStateGroup& g, const std::string& title) {
  for (const auto& c : g.subgroups)
    if (c->title == title) return *c;
  throw std::runtime_error("no subgroup " + title);
}

}  // namespace

TEST(GameState, NamesAndValuesAreFixed) {
  struct Case {
    GameState state;
    int value;
    const char* name;
  };
  // The numbers matter outside the enum too: scene content may give a state as its number, such as
  // 300 for GAME__END__SUCCESS.
  const Case cases[] = {
      {GameState::ENTRY, 0, "ENTRY"},
      {GameState::MAIN_MENU, 100, "MAIN_MENU"},
      {GameState::GAME__WAITING, 150, "GAME__WAITING"},
      {GameState::GAME__PLAYING, 200, "GAME__PLAYING"},
      {GameState::GAME__END__SUCCESS, 300, "GAME__END__SUCCESS"},
      {GameState::GAME__END__FAILURE, 400, "GAME__END__FAILURE"},
      {GameState::SHOP, 500, "SHOP"},
      {GameState::LEVEL_SELECT, 600, "LEVEL_SELECT"},
  };
  // Equal sizes keep the loop inside both arrays.
  ASSERT_EQ(kAllGameStates.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(kAllGameStates[i], cases[i].state) << "ascending value order at " << i;
    EXPECT_EQ(static_cast<int>(cases[i].state), cases[i].value);
    EXPECT_STREQ(ToString(cases[i].state), cases[i].name);
    EXPECT_TRUE(IsGameState(cases[i].value));
  }
  // 250 lies between two valid values, so a check of the lowest and highest bounds alone would
  // wrongly accept it.
  EXPECT_FALSE(IsGameState(250));
  EXPECT_STREQ(ToString(static_cast<GameState>(250)), "UNDEFINED");
}

TEST(GameStateGroups, RootIsBuiltOnceAndSharedByGetList) {
  GameStateGroup& first = GameStateGroups::GetRoot();
  GameStateGroup& second = GameStateGroups::GetRoot();
  // Compares addresses: both calls have to return the same object, not an equal tree.
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(&GameStateGroups::GetList(), &first);
  EXPECT_EQ(GameStateGroups::root(), &first);
  EXPECT_EQ(Titles(first.subgroups).size(), 5u) << "a second build would have added groups";
}

TEST(GameStateGroups, TreeShape) {
  const GameStateGroup& root = GameStateGroups::GetRoot();
  EXPECT_EQ(root.title, "ROOT");
  EXPECT_EQ(root.depth, 0);
  EXPECT_EQ(root.parent, nullptr);
  EXPECT_EQ(Titles(root.subgroups),
            (std::vector<std::string>{"ENTRY", "MAIN_MENU", "GAME", "SHOP", "LEVEL_SELECT"}));
  // A group's substates hold every state beneath it at any depth, in value order, so the root
  // lists all eight.
  EXPECT_EQ(root.substates, std::vector<GameState>(kAllGameStates.begin(), kAllGameStates.end()));

  // GAME is not a state. The group exists because four state names begin with it, and those four
  // are its substates.
  const GameStateGroup& game = Child(root, "GAME");
  EXPECT_EQ(game.depth, 1);
  EXPECT_EQ(game.parent, &root);
  EXPECT_EQ(Titles(game.subgroups),
            (std::vector<std::string>{"GAME__WAITING", "GAME__PLAYING", "GAME__END"}));
  EXPECT_EQ(game.substates,
            (std::vector<GameState>{GameState::GAME__WAITING, GameState::GAME__PLAYING,
                                    GameState::GAME__END__SUCCESS, GameState::GAME__END__FAILURE}));

  // Titles keep the whole prefix, "GAME__END" and not "END". The depth equals the number of parts
  // in the title, here two.
  const GameStateGroup& end = Child(game, "GAME__END");
  EXPECT_EQ(end.depth, 2);
  EXPECT_EQ(end.parent, &game);
  EXPECT_EQ(Titles(end.subgroups),
            (std::vector<std::string>{"GAME__END__SUCCESS", "GAME__END__FAILURE"}));
  EXPECT_EQ(end.substates,
            (std::vector<GameState>{GameState::GAME__END__SUCCESS, GameState::GAME__END__FAILURE}));
  for (const auto& leaf : end.subgroups) {
    EXPECT_EQ(leaf->depth, 3) << leaf->title;
    EXPECT_EQ(leaf->parent, &end);
    EXPECT_TRUE(leaf->subgroups.empty());
  }
  EXPECT_EQ(Child(end, "GAME__END__FAILURE").substates,
            std::vector<GameState>{GameState::GAME__END__FAILURE});

  // A single underscore separates nothing: one leaf right under the root.
  for (const char* title : {"MAIN_MENU", "LEVEL_SELECT"}) {
    const GameStateGroup& leaf = Child(root, title);
    EXPECT_EQ(leaf.depth, 1);
    EXPECT_TRUE(leaf.subgroups.empty());
    ASSERT_EQ(leaf.substates.size(), 1u);
    EXPECT_STREQ(ToString(leaf.substates[0]), title);
  }
}

TEST(GameStateGroups, FlatListIsPreOrderAndIterateWalksIt) {
  // Called directly so that the test also works when run alone, before anything has asked for the
  // root. If the tree is already built, the list must still hold each group once.
  GameStateGroups::Subdivide();
  // A group comes before its subgroups, and a whole branch before the next one: GAME__END and its
  // two leaves precede SHOP. ROOT itself is not in the list.
  const std::vector<std::string> expected = {"ENTRY",
                                             "MAIN_MENU",
                                             "GAME",
                                             "GAME__WAITING",
                                             "GAME__PLAYING",
                                             "GAME__END",
                                             "GAME__END__SUCCESS",
                                             "GAME__END__FAILURE",
                                             "SHOP",
                                             "LEVEL_SELECT"};
  std::vector<std::string> visited;
  GameStateGroups::Iterate([&](GameStateGroup& g) { visited.push_back(g.title); });
  EXPECT_EQ(visited, expected);

  // A copy, so that the comparison is not made against the list Flatten has just rebuilt. The
  // elements are pointers, so the groups themselves must also be the same objects.
  const std::vector<GameStateGroup*> before = GameStateGroups::flat();
  GameStateGroups::Flatten();
  EXPECT_EQ(GameStateGroups::flat(), before) << "flattening again gives an equal list";
}

TEST(GameStateGroups, PrintsTwoLinesPerGroup) {
  platform::LogCapture capture;
  GameStateGroups::PrintGroupRecursive(GameStateGroups::GetRoot());
  // The root and ten groups give 22 lines. A title has one arrow more than its depth: ROOT at 0
  // has one, GAME__END__SUCCESS at 3 has four. The second and third literals join into a single
  // line, so no comma belongs between them.
  const std::vector<std::string> expected = {
      "-> ROOT",
      "Includes states:ENTRY, MAIN_MENU, GAME__WAITING, GAME__PLAYING, GAME__END__SUCCESS, "
      "GAME__END__FAILURE, SHOP, LEVEL_SELECT",
      "->-> ENTRY",
      "Includes states:ENTRY",
      "->-> MAIN_MENU",
      "Includes states:MAIN_MENU",
      "->-> GAME",
      "Includes states:GAME__WAITING, GAME__PLAYING, GAME__END__SUCCESS, GAME__END__FAILURE",
      "->->-> GAME__WAITING",
      "Includes states:GAME__WAITING",
      "->->-> GAME__PLAYING",
      "Includes states:GAME__PLAYING",
      "->->-> GAME__END",
      "Includes states:GAME__END__SUCCESS, GAME__END__FAILURE",
      "->->->-> GAME__END__SUCCESS",
      "Includes states:GAME__END__SUCCESS",
      "->->->-> GAME__END__FAILURE",
      "Includes states:GAME__END__FAILURE",
      "->-> SHOP",
      "Includes states:SHOP",
      "->-> LEVEL_SELECT",
      "Includes states:LEVEL_SELECT",
  };
  EXPECT_EQ(capture.Lines(platform::LogLevel::Info), expected);
}

TEST(GameStateGroups, PrintStartsAtTheGivenDepth) {
  platform::LogCapture capture;
  GameStateGroups::PrintGroupRecursive(Child(GameStateGroups::GetRoot(), "GAME"), 1);
  const auto lines = capture.Lines(platform::LogLevel::Info);
  // GAME and its five descendants make six groups of two lines each. GAME__PLAYING is the third
  // group, so its title is at index 4.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "->-> GAME");
  EXPECT_EQ(lines[4], "->->-> GAME__PLAYING");
}

TEST(GameStateGroups, IsSubgroupOfAlwaysAnswersFalse) {
  EXPECT_FALSE(GameStateGroups::IsSubgroupOf("GAME__END", "GAME"));
  EXPECT_FALSE(GameStateGroups::IsSubgroupOf("GAME", "GAME"));
  EXPECT_FALSE(GameStateGroups::IsSubgroupOf("", ""));
}
