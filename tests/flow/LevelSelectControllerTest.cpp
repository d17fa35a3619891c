#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>
#include <vector>

#include "flow/EntryFixture.h"
#include "flow/LevelButton.h"
#include "flow/LevelSelectController.h"
#include "platform/lumo/LumoButton.h"
#include "platform/lumo/LumoLabel.h"

namespace flowtest {
namespace {

class LevelSelectTest : public EntryTest {
 protected:
  // Loads the entry scene and opens the level select, with `levels` entries when given.
  void Open(int levels = -1) {
    Load();
    if (levels >= 0) {
      auto collection = std::make_shared<LevelCollection>();
      const auto track = platform::LoadAsset<platform::GameObject>("levels/test_track.json");
      collection->levels.assign(static_cast<size_t>(levels), track);
      Controller().levels = platform::Asset<LevelCollection>(collection, "test.json");
    }
    Frames(1);
    GameStateManager::instance()->SwitchToState(GameState::LEVEL_SELECT);
    Seconds(1);
  }
  // Found while the screen is still active: right after the load, or while it is shown.
  LevelSelectController& Controller() {
    return *engine->scenes().FindObject("LevelSelect")->GetComponent<LevelSelectController>();
  }
  platform::Transform& Book() { return engine->scenes().FindObject("Book")->transform(); }
  std::vector<size_t> PageSizes() {
    std::vector<size_t> sizes;
    for (platform::Transform* page : Book().children()) sizes.push_back(page->childCount());
    return sizes;
  }
  std::vector<LevelButton*> Buttons() {
    return engine->scenes().FindObject("Book")->GetComponentsInChildren<LevelButton>();
  }
  static platform::LumoButton& Clickable(LevelButton& b) {
    return *b.gameObject().GetComponent<platform::LumoButton>();
  }
};

struct PagingCase {
  const char* name;
  int levels;
  std::vector<size_t> pages;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PagingCase& c, std::ostream* os) {
  *os << c.name;
}

class Paging : public LevelSelectTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(Paging, FillsPagesOfTwentyInOrder) {
  Open(GetParam().levels);
  EXPECT_EQ(PageSizes(), GetParam().pages);
  const std::vector<LevelButton*> buttons = Buttons();
  ASSERT_EQ(buttons.size(), static_cast<size_t>(GetParam().levels));
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i]->LevelIndex(), static_cast<int>(i));
    EXPECT_EQ(buttons[i]->transform().localScale(), glm::vec3(1));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Paging,
    ::testing::Values(PagingCase{"None", 0, {}}, PagingCase{"OnePageExactly", 20, {20}},
                      PagingCase{"OneOver", 21, {20, 1}}, PagingCase{"FortyFive", 45, {20, 20, 5}}),
    [](const ::testing::TestParamInfo<PagingCase>& info) { return info.param.name; });

TEST_F(LevelSelectTest, ButtonsShowTheirNumberAndLockLevelsPastTheNextUnwonOne) {
  platform::Prefs::SetInt("Release2_MaxFinishedLevel", 0);  // level 0 won: 0 and 1 are open
  Open(4);
  const std::vector<LevelButton*> buttons = Buttons();
  ASSERT_EQ(buttons.size(), 4u);
  const std::vector<std::string> numbers = {"1", "2", "3", "4"};
  const std::vector<bool> locked = {false, false, true, true};
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i]->label->text, numbers[i]);
    EXPECT_EQ(buttons[i]->Locked(), locked[i]) << i;
    EXPECT_EQ(buttons[i]->lockedMark->activeSelf(), locked[i]) << i;
    EXPECT_EQ(Clickable(*buttons[i]).interactable, !locked[i]) << i;
  }
}

TEST_F(LevelSelectTest, ALockedLevelDoesNothing) {
  Open(3);
  LevelButton& third = *Buttons()[2];
  EXPECT_FALSE(third.Play());
  Seconds(1);
  EXPECT_EQ(State(), GameState::LEVEL_SELECT);
  EXPECT_FALSE(GamePlayController::requestedLevelIndex);
}

// A tap on an unlocked level leaves the level the entry scene opened (as an exit), and the
// reloaded scene plays the chosen level from the waiting screen.
TEST_F(LevelSelectTest, TappingAnUnlockedLevelPlaysIt) {
  platform::Prefs::SetInt("Release2_MaxFinishedLevel", 1);
  Open();  // the release collection
  ASSERT_EQ(Buttons().size(), 3u);
  EXPECT_EQ(Game()->currentLevelIndex, 2);
  Clickable(*Buttons()[0]).Click();
  Seconds(1);
  EXPECT_EQ(State(), GameState::GAME__WAITING);
  EXPECT_EQ(Game()->currentLevelIndex, 0);
  EXPECT_FALSE(GamePlayController::requestedLevelIndex) << "consumed by one controller";
  EXPECT_EQ(StoredInt("Release2_LevelExitsAmount_2"), 1);
  EXPECT_EQ(StoredInt("Release2_LevelStartsAmount_0"), 1);
  EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{});
}

// Through the pointer: the title's level button in front of the touch target opens the level
// select without starting the race, and a tap between the buttons starts nothing either.
TEST_F(LevelSelectTest, ReachedFromTheTitleByItsButton) {
  Load();
  Seconds(1);
  pointer->Down({1000, 1860});  // the title's "Levels" button, top right
  pointer->Up({1000, 1860});
  Seconds(1.5f);
  EXPECT_EQ(State(), GameState::LEVEL_SELECT);
  EXPECT_FALSE(Game()->started);
  Tap({540, 100});
  Seconds(1);
  EXPECT_FALSE(Game()->started);
  EXPECT_EQ(State(), GameState::LEVEL_SELECT);
}

}  // namespace
}  // namespace flowtest
