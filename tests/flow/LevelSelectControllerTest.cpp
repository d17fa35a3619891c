#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>
#include <vector>

#include "flow/EntryFixture.h"
#include "flow/LevelButton.h"
#include "flow/LevelSelectController.h"
#include "flow/LevelSelectPager.h"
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
    return engine->scenes().FindObject("Book")->GetComponentsInChildren<LevelButton>(true);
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

// The entry scene's pages are rows of four cells 240 units apart; every page is laid out,
// the last one too.
TEST_F(LevelSelectTest, LaysOutTheButtonsOfEveryPageInTheirCells) {
  Open(26);
  const std::vector<LevelButton*> buttons = Buttons();
  ASSERT_EQ(buttons.size(), 26u);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const size_t cell = i % 20;
    const glm::vec3 expected(240.0f * float(cell % 4), -240.0f * float(cell / 4), 0);
    EXPECT_EQ(buttons[i]->transform().localPosition(), expected) << "level " << i + 1;
  }
}

// Done up to the last won level, current the next one, locked past it: each tile shows the
// mark of its state alone, and only the locked ones ignore a tap.
TEST_F(LevelSelectTest, ButtonsShowTheirNumberAndWhetherTheyAreDoneCurrentOrLocked) {
  platform::Prefs::SetInt("Release2_MaxFinishedLevel", 1);  // levels 0 and 1 won
  Open(4);
  const std::vector<LevelButton*> buttons = Buttons();
  ASSERT_EQ(buttons.size(), 4u);
  using P = LevelButton::Progress;
  const std::vector<P> expected = {P::Done, P::Done, P::Current, P::Locked};
  for (size_t i = 0; i < buttons.size(); ++i) {
    const LevelButton& b = *buttons[i];
    EXPECT_EQ(b.label->text, std::to_string(i + 1));
    EXPECT_EQ(b.progress(), expected[i]) << i;
    EXPECT_EQ(b.doneMark->activeSelf(), expected[i] == P::Done) << i;
    EXPECT_EQ(b.currentMark->activeSelf(), expected[i] == P::Current) << i;
    EXPECT_EQ(b.lockedMark->activeSelf(), expected[i] == P::Locked) << i;
    EXPECT_EQ(b.Locked(), expected[i] == P::Locked) << i;
    EXPECT_EQ(Clickable(*buttons[i]).interactable, expected[i] != P::Locked) << i;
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
  ASSERT_GE(Buttons().size(), 3u);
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

// Where a page's buttons stand across the screen: the middle of the leftmost and the
// rightmost, in the level select's own space (0 is the middle of the screen).
float MiddleAcross(platform::Transform& page, platform::Transform& screen) {
  float lo = 1e9f, hi = -1e9f;
  for (platform::Transform* b : page.children()) {
    const float x = screen.InverseTransformPoint(b->position()).x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  return (lo + hi) / 2;
}

// One page shows at a time, the one of the next level to play, in the first page's place;
// the arrows turn it and hide where there is no page to turn to. Every page is centred.
struct PagerCase {
  int won;  // Release2_MaxFinishedLevel
  int levels;
  int openPage;
};

void PrintTo(const PagerCase& c, std::ostream* os) {
  *os << "won " << c.won << " of " << c.levels;
}

class Pager : public LevelSelectTest, public ::testing::WithParamInterface<PagerCase> {};

TEST_P(Pager, TurnsByTheArrowsAndOpensOnTheNextLevelToPlay) {
  const PagerCase c = GetParam();
  {
    platform::Prefs::SetInt("Release2_MaxFinishedLevel", c.won);
    Open(c.levels);
    LevelSelectPager& pager =
        *engine->scenes().FindObject("LevelSelect")->GetComponent<LevelSelectPager>();
    platform::Transform& screen = engine->scenes().FindObject("LevelSelect")->transform();
    const int pages = (c.levels + 19) / 20;
    ASSERT_EQ(pager.PageCount(), pages);
    EXPECT_EQ(pager.Page(), c.openPage);
    float placeY = 0;  // where a page shows, the same for each
    for (int turn = 0; turn < 2; ++turn) {
      const int shown = pager.Page();
      for (int i = 0; i < pages; ++i)
        EXPECT_EQ(Book().children()[size_t(i)]->gameObject().activeSelf(), i == shown) << i;
      platform::Transform& page = *Book().children()[size_t(shown)];
      if (turn == 0) placeY = page.position().y;
      EXPECT_NEAR(page.position().y, placeY, 1e-3f);
      EXPECT_NEAR(MiddleAcross(page, screen), 0, 1e-3f);
      EXPECT_EQ(pager.previousButton->activeSelf(), shown > 0);
      EXPECT_EQ(pager.nextButton->activeSelf(), shown + 1 < pages);
      EXPECT_EQ(pager.pageLabel->text,
                pages > 1 ? std::to_string(shown + 1) + " / " + std::to_string(pages) : "");
      // Turn to the other page by its arrow, when there is one.
      platform::GameObject& arrow = shown > 0 ? *pager.previousButton : *pager.nextButton;
      if (!arrow.activeSelf()) break;
      arrow.GetComponent<platform::LumoButton>()->Click();
      EXPECT_EQ(pager.Page(), shown > 0 ? shown - 1 : shown + 1);
    }
  }
}

// Under a finger: the arrow at the foot of the screen, right of the page number.
TEST_F(LevelSelectTest, TheNextArrowTurnsThePageUnderAFinger) {
  Open(24);
  LevelSelectPager& pager =
      *engine->scenes().FindObject("LevelSelect")->GetComponent<LevelSelectPager>();
  ASSERT_EQ(pager.Page(), 0);
  Tap({840, 160});
  EXPECT_EQ(pager.Page(), 1);
  EXPECT_EQ(State(), GameState::LEVEL_SELECT);
  Tap({240, 160});  // the previous arrow, left of it
  EXPECT_EQ(pager.Page(), 0);
}

INSTANTIATE_TEST_SUITE_P(Progress, Pager,
                         ::testing::Values(PagerCase{-1, 24, 0}, PagerCase{18, 24, 0},
                                           PagerCase{19, 24, 1}, PagerCase{40, 24, 1},
                                           PagerCase{-1, 20, 0}, PagerCase{-1, 3, 0}));

}  // namespace
}  // namespace flowtest
