#include <gtest/gtest.h>

#include "flow/EntryFixture.h"
#include "flow/EntryReload.h"
#include "flow/GameEndController.h"
#include "messaging/GameMessages.h"
#include "platform/lumo/LumoLabel.h"
#include "platform/lumo/LumoPanel.h"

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
  float MaskAlpha() {
    return engine->scenes()
        .FindObject("FullscreenMaskRoot")
        ->GetComponent<platform::LumoPanel>()
        ->alpha;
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

}  // namespace
}  // namespace flowtest
