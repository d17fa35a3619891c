// The entry scene's menus driven by the keys alone, as a keyboard or a gamepad player does.
#include "flow/EntryFixture.h"
#include "gui/MenuKeys.h"
#include "platform/input/KeyEvents.h"

namespace flowtest {
namespace {

using platform::Key;

class MenuKeysTest : public EntryTest {
 protected:
  void Press(Key key) {
    platform::KeyEvents::Of(*engine).Post(key);
    Seconds(0.7f);  // past the screens' transitions
  }
  std::string Focused() {
    platform::GameObject* go = Tolvane::GUI::MenuKeys::Of(*engine).focused();
    return go ? go->name() : "";
  }
};

TEST_F(MenuKeysTest, TheLevelSelectAndARaceAreReachedWithTheKeysAlone) {
  Load();
  Tolvane::GUI::MenuKeys::Of(*engine);
  Seconds(1);
  ASSERT_EQ(State(), GameState::MAIN_MENU);

  Press(Key::Down);  // from the top: the first button there
  EXPECT_EQ(Focused(), "LevelsButton");
  Press(Key::Enter);
  ASSERT_EQ(State(), GameState::LEVEL_SELECT);
  Press(Key::Back);  // nothing focused on the new screen: Back goes back
  EXPECT_EQ(State(), GameState::MAIN_MENU);

  Press(Key::Down);
  Press(Key::Enter);
  ASSERT_EQ(State(), GameState::LEVEL_SELECT);
  Press(Key::Down);
  Press(Key::Down);
  EXPECT_EQ(Focused(), "LevelButton");  // level 1, the one open
  Press(Key::Right);                    // the next tiles are locked: the focus stays
  EXPECT_EQ(Focused(), "LevelButton");
  Press(Key::Back);  // the first Back only takes the focus away
  EXPECT_EQ(Focused(), "");
  EXPECT_EQ(State(), GameState::LEVEL_SELECT);
  Press(Key::Up);  // from the bottom edge: the pager's next page
  EXPECT_EQ(Focused(), "Next");
  Press(Key::Up);  // and up past the locked tiles to level 1
  EXPECT_EQ(Focused(), "LevelButton");
  Press(Key::Enter);
  EXPECT_EQ(State(), GameState::GAME__WAITING);
  Press(Key::Enter);  // nothing focused: the waiting screen's tap starts the race
  EXPECT_EQ(State(), GameState::GAME__PLAYING);
}

TEST_F(MenuKeysTest, SpaceWithNothingFocusedTapsTheTitleAndStartsTheRace) {
  Load();
  Tolvane::GUI::MenuKeys::Of(*engine);
  Seconds(1);
  ASSERT_EQ(State(), GameState::MAIN_MENU);
  Press(Key::Space);  // the title's tap
  EXPECT_EQ(State(), GameState::GAME__PLAYING);
}

}  // namespace
}  // namespace flowtest
