#include <gtest/gtest.h>

#include "flow/EntryFixture.h"
#include "flow/EntryReload.h"
#include "flow/GameEndController.h"
#include "messaging/GameMessages.h"
#include "platform/core/Transform.h"
#include "platform/lumo/LumoButton.h"
#include "platform/lumo/LumoLabel.h"
#include "platform/lumo/LumoPanel.h"
#include "platform/lumo/LumoTextureSprite.h"

namespace flowtest {
namespace {

class GameEndTest : public EntryTest {
 protected:
  // Loads the entry scene and starts the race with a tap, as a player does.
  void StartRace() {
    Load();
    Frames(1);
    Tap();
    Seconds(1);
  }
  void Win() {
    Bus().Post(GameMessages::FinishReached{});
    Seconds(1);
  }
  GameEndController& Screen(const char* name) {
    return *engine->scenes().FindObject(name)->GetComponent<GameEndController>();
  }
  platform::GameObject& Child(const char* screen, const char* path) {
    return engine->scenes().FindObject(screen)->transform().FindPath(path)->gameObject();
  }
  std::string Text(const char* screen, const char* path) {
    return Child(screen, path).GetComponent<platform::LumoLabel>()->text;
  }
  void Click(const char* screen, const char* path) {
    Child(screen, path).GetComponent<platform::LumoButton>()->Click();
  }
  void PickUp(int amount) {
    GameMessages::MoneyPickedUp money;
    money.amount = amount;
    Bus().Post(money);
  }
};

TEST_F(GameEndTest, AWinShowsTheLevelsMoney) {
  StartRace();
  GameMessages::MoneyPickedUp money;
  money.amount = 10;
  Bus().Post(money);
  money.amount = 15;
  Bus().Post(money);
  Win();
  EXPECT_EQ(State(), GameState::GAME__END__SUCCESS);
  EXPECT_EQ(Screen("EndSuccess").scoreLabel->text, "+$25");
}

TEST_F(GameEndTest, ALossLeavesTheLabelAlone) {
  Load();
  // The loss screen gets a label to prove it is not touched.
  auto& title = *engine->scenes()
                     .FindObject("EndFailure")
                     ->transform()
                     .Find("Title")
                     ->gameObject()
                     .GetComponent<platform::LumoLabel>();
  engine->scenes().FindObject("EndFailure")->GetComponent<GameEndController>()->scoreLabel = &title;
  Frames(1);
  Tap();
  Seconds(1);
  LoseAllCars();
  Seconds(2);
  EXPECT_EQ(State(), GameState::GAME__END__FAILURE);
  EXPECT_EQ(title.text, "Out of cars");
}

TEST_F(GameEndTest, ATapCoversTheScreenAndReloadsIntoTheWaitingStateForTheNextLevel) {
  StartRace();
  Win();
  const platform::Ref<GamePlayController> first = Game();
  Tap();
  EXPECT_TRUE(EntryReload::IsPending());
  Seconds(0.3f);
  EXPECT_GT(MaskAlpha(), 0.3f) << "the mask fades in at once";
  EXPECT_TRUE(first) << "no reload before 0.6 s";
  Seconds(0.5f);
  EXPECT_FALSE(first) << "the entry scene was reloaded";
  EXPECT_FALSE(EntryReload::IsPending());
  Frames(1);
  EXPECT_EQ(State(), GameState::GAME__WAITING);
  EXPECT_FALSE(GameStateManager::forceNextInitialState) << "the preset is consumed";
  EXPECT_EQ(Game()->currentLevelIndex, 1);
  EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{});
}

// The end screen's menu button sits in front of the touch target: tapping it returns to the
// title screen instead of restarting.
TEST_F(GameEndTest, TheMenuButtonReloadsIntoTheTitleScreen) {
  StartRace();
  LoseAllCars();
  Seconds(2);
  ASSERT_EQ(State(), GameState::GAME__END__FAILURE);
  Tap({540, 210});  // "Menu", 750 units below the centre
  Seconds(1);
  EXPECT_EQ(State(), GameState::MAIN_MENU);
  EXPECT_EQ(Game()->currentLevelIndex, 0) << "a lost level is played again";
}

// A second request while one is on its way would reload again and meet a level the first
// reload's scene already opened; it is ignored.
TEST_F(GameEndTest, RequestsWhileAReloadIsPendingAreIgnored) {
  StartRace();
  Win();
  Tap();
  Seconds(0.3f);
  Tap();
  Screen("EndSuccess").ToMainMenu();
  int reloads = 0;
  platform::Ref<GamePlayController> seen = Game();
  for (int frame = 0; frame < 180; ++frame) {
    Frames(1);
    if (!seen) {
      ++reloads;
      seen = Game();
    }
  }
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(State(), GameState::GAME__WAITING) << "the first request wins";
  EXPECT_EQ(StoredInt("Release2_LevelStartsAmount_1"), 1);
  EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{});
}

// The win screen counts the level's money up to the "+$" text, says how many cars reached
// the finish, and shows the total the money went into; "Next" plays the next level.
TEST_F(GameEndTest, TheWinScreenCountsTheMoneyUpIntoTheKeptTotal) {
  platform::Prefs::SetInt("Peloton_MoneyTotal", 100);
  StartRace();
  PickUp(25);
  const size_t cars = Steering().Cars().size();
  Bus().Post(GameMessages::FinishReached{});
  Seconds(0.25f);
  ASSERT_EQ(State(), GameState::GAME__END__SUCCESS);
  const std::string counting = Text("EndSuccess", "Money");
  EXPECT_EQ(counting.rfind("+$", 0), 0u);
  EXPECT_NE(counting, "+$25") << "still counting";
  Seconds(1);
  EXPECT_EQ(Text("EndSuccess", "Money"), "+$25");
  EXPECT_EQ(Text("EndSuccess", "CarsAtFinish"),
            std::to_string(cars) + (cars == 1 ? " car" : " cars") + " at the finish");
  EXPECT_EQ(Text("EndSuccess", "Total"), "Total $125");
  EXPECT_EQ(StoredInt("Peloton_MoneyTotal"), 125);
  Click("EndSuccess", "NextButton");
  Seconds(1.5f);
  EXPECT_EQ(State(), GameState::GAME__WAITING);
  EXPECT_EQ(Game()->currentLevelIndex, 1);
  EXPECT_EQ(StoredInt("Peloton_MoneyTotal"), 125) << "counted once";
}

// A lost level keeps none of its money; the loss screen shows how far along the track the
// peloton got, as a bar and a percentage, and "Retry" plays the level again.
TEST_F(GameEndTest, TheLossScreenShowsHowFarThePelotonGot) {
  platform::Prefs::SetInt("Peloton_MoneyTotal", 100);
  StartRace();
  PickUp(25);
  Seconds(3);
  LoseAllCars();
  Seconds(1);
  ASSERT_EQ(State(), GameState::GAME__END__FAILURE);
  const float got = Game()->furthestProgress;
  EXPECT_GT(got, 0.02f) << "the peloton drove for 4 s";
  EXPECT_LT(got, 1.0f);
  EXPECT_EQ(Text("EndFailure", "Progress"),
            std::to_string(static_cast<int>(got * 100)) + "% of the track");
  const auto* fill =
      Child("EndFailure", "ProgressBar/Fill").GetComponent<platform::LumoTextureSprite>();
  const auto* bar = Child("EndFailure", "ProgressBar").GetComponent<platform::LumoTextureSprite>();
  EXPECT_NEAR(fill->size.x, bar->size.x * got, 0.5f);
  EXPECT_EQ(Text("EndFailure", "Total"), "Total $100");
  EXPECT_EQ(StoredInt("Peloton_MoneyTotal"), 100);
  Click("EndFailure", "RetryButton");
  Seconds(1.5f);
  EXPECT_EQ(State(), GameState::GAME__WAITING);
  EXPECT_EQ(Game()->currentLevelIndex, 0);
}

}  // namespace
}  // namespace flowtest
