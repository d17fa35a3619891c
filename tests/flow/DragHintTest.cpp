#include "flow/DragHint.h"

#include <gtest/gtest.h>

#include "flow/EntryFixture.h"
#include "race/InputController.h"

namespace {

using namespace flowtest;

class DragHintTest : public EntryTest {
 protected:
  DragHint& Hint() { return *SceneTools::FindWithComponent<DragHint>("DragHint"); }
  bool HintShown() { return Hint().hint->activeInHierarchy(); }

  // A level of this index, started with a tap: the hint is decided in its first frames.
  void StartLevel(int index) {
    GamePlayController::requestedLevelIndex = index;
    Load();
    Frames(2);
    Tap();
    for (int i = 0; i < 180 && State() != GameState::GAME__PLAYING; ++i) Frames(1);
    ASSERT_EQ(State(), GameState::GAME__PLAYING);
    Frames(2);
  }

  // Holds the finger down and moves it a quarter of the screen sideways.
  void Drag() {
    pointer->Down(kCentre);
    for (int i = 1; i <= 10; ++i) pointer->Frame({{true, kCentre + glm::vec2(27.0f * i, 0)}});
    Frames(14);
    pointer->Up(kCentre + glm::vec2(270, 0));
    Frames(2);
  }
};

TEST_F(DragHintTest, OnTheFirstLevelsItShowsUntilThePlayerDrags) {
  StartLevel(0);
  EXPECT_TRUE(HintShown());
  Drag();
  EXPECT_TRUE(Hint().steered());
  EXPECT_FALSE(HintShown());
}

TEST_F(DragHintTest, ItLeavesAfterTheFirstSecondsOfTheRace) {
  StartLevel(2);
  EXPECT_TRUE(HintShown());
  Seconds(Hint().raceSeconds);
  EXPECT_FALSE(HintShown());
}

TEST_F(DragHintTest, LaterLevelsShowItOnlyAfterALossWithoutSteering) {
  StartLevel(5);
  EXPECT_FALSE(HintShown());
  LoseAllCars();
  Frames(5);
  ASSERT_EQ(State(), GameState::GAME__END__FAILURE);
  EXPECT_TRUE(DragHint::lostWithoutSteering);

  StartLevel(5);  // the entry scene again, as a retry reloads it
  EXPECT_TRUE(HintShown());
  Drag();
  LoseAllCars();
  Frames(5);
  EXPECT_FALSE(DragHint::lostWithoutSteering) << "a loss with steering does not bring it back";
  StartLevel(5);
  EXPECT_FALSE(HintShown());
}

}  // namespace
