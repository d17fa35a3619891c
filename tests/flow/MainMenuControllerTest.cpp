/*
 * Drives the title screen through real taps and watches the fullscreen mask and the game state. A
 * tap covers the screen, the state switches behind the mask, and the screen shown next uncovers
 * it. Watch has to be called after Load, and only state entries from then on are counted.
 */
#include <gtest/gtest.h>

#include "flow/EntryFixture.h"
#include "flow/MainMenuController.h"
#include "platform/lumo/LumoLabel.h"
#include "platform/lumo/LumoPanel.h"

namespace flowtest {
namespace {

class MainMenuTest : public EntryTest {
 protected:
  // Near 0 the screen is visible, near 1 it is covered.
  float MaskAlpha() {
    return engine->scenes()
        .FindObject("FullscreenMaskRoot")
        ->GetComponent<platform::LumoPanel>()
        ->alpha;
  }
  // Dividing by 50 turns a state's value into a slot, so 100 to 149 would share slot 2. With 16
  // slots, values must stay below 800.
  int Entries(GameState state) const { return enters[static_cast<size_t>(state) / 50]; }

  // Each call adds another handler, so a second call in one test would count entries twice.
  void Watch() {
    GameStateManager::instance()->onEnter.Add(
        [this](GameState now, GameState) { ++enters[static_cast<size_t>(now) / 50]; });
  }
  int enters[16] = {};
};

TEST_F(MainMenuTest, ATapCoversTheScreenAndStartsPlayingOnce) {
  Load();
  Watch();
  Seconds(1);
  EXPECT_LT(MaskAlpha(), 0.01f) << "the title screen is uncovered";
  Tap();
  // Read midway, before the race screen uncovers the view again.
  Seconds(0.25f);
  EXPECT_GT(MaskAlpha(), 0.5f) << "the tap covers it";
  Seconds(1);
  EXPECT_EQ(State(), GameState::GAME__PLAYING);
  EXPECT_EQ(Entries(GameState::GAME__PLAYING), 1) << "one switch, though two asked for it";
  Seconds(1);
  EXPECT_LT(MaskAlpha(), 0.01f) << "the race is uncovered again";
}

TEST_F(MainMenuTest, EachNewTapAsksAgainAndReEnablingUncovers) {
  Load();
  Frames(1);
  auto& menu = *engine->scenes().FindObject("TitleScreen")->GetComponent<MainMenuController>();
  // States without a screen of their own, so nothing else uncovers or takes taps.
  menu.nextState = GameState::SHOP;
  Game()->started = true;  // the race does not take the tap: only the menu answers it
  Watch();
  Tap();
  Seconds(1);
  EXPECT_EQ(State(), GameState::SHOP);
  EXPECT_GT(MaskAlpha(), 0.9f);

  // Shown again, the title uncovers the screen; its next tap asks again.
  menu.nextState = GameState::ENTRY;
  // Switching the title off and on stands in for leaving and returning to it.
  menu.gameObject().SetActive(false);
  menu.gameObject().SetActive(true);
  Seconds(1);
  EXPECT_LT(MaskAlpha(), 0.01f);
  Tap();
  Seconds(1);
  EXPECT_EQ(State(), GameState::ENTRY);
  // One entry each: showing the title again did not ask for a state by itself.
  EXPECT_EQ(Entries(GameState::SHOP), 1);
  EXPECT_EQ(Entries(GameState::ENTRY), 1);
}

TEST_F(MainMenuTest, TheTitleShowsTheMoneyKept) {
  // Stored before loading, so the title finds the amount when it first appears.
  platform::Prefs::SetInt("Peloton_MoneyTotal", 140);
  Load();
  Seconds(1);
  const platform::GameObject& total =
      engine->scenes().FindObject("TitleScreen")->transform().Find("Total")->gameObject();
  EXPECT_EQ(total.GetComponent<platform::LumoLabel>()->text, "Total $140");
}

}  // namespace
}  // namespace flowtest
