#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "flow/EntryFixture.h"
#include "messaging/GameMessages.h"
#include "platform/lumo/LumoButton.h"
#include "platform/lumo/LumoLabel.h"

namespace flowtest {
namespace {

// Pointer positions on the 1080 x 1920 test screen (y runs up from the bottom): the title's
// "Levels" button (top right) and the level select's "Back" (top left).
constexpr glm::vec2 kLevelsButton{1000, 1860};
constexpr glm::vec2 kBackButton{200, 1810};

class EntryFlowTest : public EntryTest {
 protected:
  platform::LumoButton& ButtonOf(const std::string& screen, const std::string& button) {
    platform::GameObject* go = engine->scenes().FindObject(screen);
    EXPECT_NE(go, nullptr) << screen << " is not shown";
    platform::Transform* found = go ? go->transform().Find(button) : nullptr;
    EXPECT_NE(found, nullptr) << screen << " has no " << button;
    return *found->gameObject().GetComponent<platform::LumoButton>();
  }
  std::string LabelOf(const std::string& screen, const std::string& child) {
    platform::GameObject* go = engine->scenes().FindObject(screen);
    platform::Transform* found = go ? go->transform().Find(child) : nullptr;
    return found ? found->gameObject().GetComponent<platform::LumoLabel>()->text : "";
  }
};

// The title hides for 0.3 s after "Levels" is pressed, and its touch target is still open
// then: a tap in that time starts no race, and leaves no covering mask, on every visit.
TEST_F(EntryFlowTest, ATapWhileTheTitleHidesStartsNoRaceBehindTheLevelSelect) {
  Load();
  Seconds(1);
  for (int visit = 1; visit <= 2; ++visit) {
    Tap(kLevelsButton);
    Frames(10);
    Tap();  // late in the title's 0.3 s hide
    Seconds(1.5f);
    EXPECT_EQ(State(), GameState::LEVEL_SELECT) << "visit " << visit;
    EXPECT_FALSE(Game()->started) << "visit " << visit;
    EXPECT_LT(MaskAlpha(), 0.01f) << "visit " << visit;
    Tap(kBackButton);
    Seconds(1.5f);
    ASSERT_EQ(State(), GameState::MAIN_MENU) << "visit " << visit;
  }
  Seconds(45);  // a race started unseen would have lost by now
  EXPECT_EQ(StoredInt("Release2_LevelLossesAmount_0"), -100) << "no loss recorded";
  EXPECT_EQ(State(), GameState::MAIN_MENU);
}

struct OutcomeCase {
  const char* name;
  bool win;
  GameState end;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
  *os << c.name;
}

class OutcomeDuringASwitch : public EntryFlowTest,
                             public ::testing::WithParamInterface<OutcomeCase> {};

// After a restart the race starts from the waiting screen, whose hide runs for 0.3 s: an
// outcome reached in that time is still shown.
TEST_P(OutcomeDuringASwitch, StillReachesItsEndScreen) {
  const OutcomeCase& c = GetParam();
  GameStateManager::forceNextInitialState = GameState::GAME__WAITING;
  Load();
  Seconds(1);
  Tap();
  ASSERT_TRUE(Game()->started);
  ASSERT_TRUE(GameStateManager::instance()->isActionRunning()) << "the waiting screen hides";
  if (c.win)
    Bus().Post(GameMessages::FinishReached{});
  else
    LoseAllCars();
  Frames(1);
  ASSERT_TRUE(Game()->winner || Game()->failed);
  Seconds(2);
  EXPECT_EQ(State(), c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, OutcomeDuringASwitch,
    ::testing::Values(OutcomeCase{"Win", true, GameState::GAME__END__SUCCESS},
                      OutcomeCase{"Loss", false, GameState::GAME__END__FAILURE}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return info.param.name; });

// The scene opened its level at start-up; a retry from an end screen shown without a race
// (the start state given on the command line) must not leave it open for the next scene.
TEST_F(EntryFlowTest, RetryFromAnEndScreenReachedWithoutARaceStartsTheLevel) {
  GameStateManager::forceNextInitialState = GameState::GAME__END__FAILURE;
  Load();
  Seconds(1);
  Tap();
  EXPECT_FALSE(Game()->started) << "the tap retries; it starts no race on the end screen";
  Seconds(1.5f);
  ASSERT_EQ(State(), GameState::GAME__WAITING);
  EXPECT_TRUE(Game()->LevelReady());
  EXPECT_EQ(StoredInt("Release2_LevelExitsAmount_0"), 1) << "the unraced level ended as an exit";
  EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{});
  Tap();
  Seconds(1);
  EXPECT_TRUE(Game()->started);
  EXPECT_EQ(State(), GameState::GAME__PLAYING);
}

struct StoredCase {
  const char* name;
  int maxFinished;
};

void PrintTo(const StoredCase& c, std::ostream* os) {
  *os << c.name;
}

class StoredProgress : public EntryFlowTest, public ::testing::WithParamInterface<StoredCase> {};

// Progress the game never writes is an error naming the key and the way out, shown to the
// player when the race is asked for, and the stored value is kept.
TEST_P(StoredProgress, OutOfRangeIsAnErrorNamingTheKeyAndTheReset) {
  const StoredCase& c = GetParam();
  platform::Prefs::SetInt("Release2_MaxFinishedLevel", c.maxFinished);
  Load();
  Seconds(1);
  EXPECT_FALSE(Game()->LevelReady());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Release2_MaxFinishedLevel"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "\"peloton prefs reset\" starts over"));
  Tap();
  Seconds(1);
  EXPECT_TRUE(Shown("ErrorScreen"));
  EXPECT_NE(LabelOf("ErrorScreen", "Message").find("Release2_MaxFinishedLevel"), std::string::npos);
  EXPECT_TRUE(Steering().Cars().empty()) << "no level was placed: no car without a track";
  EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "no heading history"));
  EXPECT_EQ(StoredInt("Release2_MaxFinishedLevel"), c.maxFinished) << "nothing stored is lost";
  EXPECT_TRUE(platform::Prefs::Store().Entries().size() == 1u) << "nothing else is written";
}

INSTANTIATE_TEST_SUITE_P(Values, StoredProgress,
                         ::testing::Values(StoredCase{"Largest", INT_MAX},
                                           StoredCase{"Negative", -5}, StoredCase{"BelowNone", -2}),
                         [](const ::testing::TestParamInfo<StoredCase>& info) {
                           return info.param.name;
                         });

// The last level number the store can hold is played; winning it makes the next read the
// same error, never a wrap.
TEST_F(EntryFlowTest, WinningTheLastLevelNumberIsAnErrorOnTheNextStart) {
  platform::Prefs::SetInt("Release2_MaxFinishedLevel", INT_MAX - 1);
  Load();
  Seconds(1);
  ASSERT_TRUE(Game()->LevelReady());
  EXPECT_EQ(Game()->currentLevelIndex, INT_MAX);
  Tap();
  Seconds(1);
  Bus().Post(GameMessages::FinishReached{});
  Seconds(1);
  ASSERT_EQ(State(), GameState::GAME__END__SUCCESS);
  EXPECT_EQ(StoredInt("Release2_MaxFinishedLevel"), INT_MAX);
  Tap();
  Seconds(1.5f);
  EXPECT_FALSE(Game()->LevelReady());
  EXPECT_TRUE(
      log.Contains(platform::LogLevel::Error, "Release2_MaxFinishedLevel holds 2147483647"));
}

}  // namespace
}  // namespace flowtest
