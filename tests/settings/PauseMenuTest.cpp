/*
 * Drives the pause menu through the running game: a test posts window events or taps buttons by
 * their path, lets frames or seconds pass, then reads back the pause flag, the time scale, the
 * mute and which screens are shown. Pausing has to change all of these together, and resuming,
 * ending the race or replacing the scene has to undo them together. Most tests begin with
 * StartRace, since outside a race a pause is refused. The parameterised suite at the end follows
 * the two buttons that leave a paused race through the reload of the scene.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "messaging/GameMessages.h"
#include "platform/input/AppEvents.h"
#include "race/Car.h"
#include "settings/SettingsScreenFixture.h"

namespace settingstest {
namespace {

using flowtest::GameState;

// The helpers keep no state of their own: each reading comes from the engine or the scene as it
// stands after the last frame run.
class PauseMenuTest : public SettingsScreenTest {
 protected:
  // The player's back key and the window's focus, as the window reports them.
  void Post(std::vector<platform::AppEvent> events) {
    // The whole list goes in before the single frame below, so two events given together reach the
    // game in the same frame, in the order written.
    for (platform::AppEvent event : events) platform::AppEvents::Of(*engine).Post(event);
    Frames(1);
  }
  void Escape() { Post({platform::AppEvent::EscapePressed}); }
  // Returned by value, so a test can hold on to an earlier position and compare it with a later
  // one. It needs a race with at least one car.
  glm::vec3 FirstCarPosition() const {
    return Steering().Cars().at(0).get()->transform().position();
  }
  float TimeScale() const { return engine->time().timeScale; }
};

TEST_F(PauseMenuTest, EscapeFreezesAndSilencesTheRaceAndResumeBringsItBack) {
  StartRace();
  Escape();
  EXPECT_TRUE(Pause().paused());
  EXPECT_TRUE(Shown("PauseMenu"));
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_TRUE(audioMuted);
  const glm::vec3 frozen = FirstCarPosition();
  // The frames go on while the time scale is 0. The position is compared exactly, because even a
  // tiny drift would mean that the race had moved.
  Seconds(1);
  EXPECT_EQ(FirstCarPosition(), frozen) << "nothing moves while paused";
  TapOn("PauseMenu/Title");  // the blocker keeps the tap from the race
  EXPECT_TRUE(Pause().paused());

  TapOn("PauseMenu/ResumeButton");
  EXPECT_FALSE(Pause().paused());
  EXPECT_FALSE(Shown("PauseMenu"));
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_FALSE(audioMuted);
  Seconds(0.5f);
  EXPECT_NE(FirstCarPosition(), frozen) << "the race goes on";
  EXPECT_EQ(State(), GameState::GAME__PLAYING);
}

// The settings lie over the menu and the menu over the race, so each Escape may close only the
// topmost: settings to menu, menu to race, and from the race a new pause.
TEST_F(PauseMenuTest, EscapeGoesBackOneScreenAtATime) {
  StartRace();
  Escape();
  TapOn("PauseMenu/SettingsButton");
  EXPECT_TRUE(Shown("SettingsScreen"));
  EXPECT_FALSE(Shown("PauseMenu"));
  TapOn("SettingsScreen/VolumeDown");
  // Volume and mute are separate values: the tap brings the volume to 0.9 while the pause still
  // holds the mute.
  EXPECT_TRUE(audioMuted) << "the settings change the volume, the pause keeps it silent";
  EXPECT_FLOAT_EQ(audioVolume, 0.9f);

  Escape();
  EXPECT_FALSE(Shown("SettingsScreen"));
  EXPECT_TRUE(Shown("PauseMenu"));
  EXPECT_TRUE(Pause().paused());
  Escape();
  EXPECT_FALSE(Pause().paused());
  EXPECT_FALSE(Shown("PauseMenu"));
  Escape();
  EXPECT_TRUE(Pause().paused()) << "and pauses again";
}

TEST_F(PauseMenuTest, LosingTheFocusPausesAndTheReturnWaitsForThePlayer) {
  using platform::AppEvent;
  StartRace();
  Post({AppEvent::FocusLost});
  EXPECT_TRUE(Pause().paused());
  EXPECT_TRUE(audioMuted);
  Post({AppEvent::FocusGained});
  Seconds(1);
  EXPECT_TRUE(Pause().paused()) << "the player resumes, not the window";
  // The game is paused here, so Escape alone would resume it; the focus loss that follows must
  // pause it again.
  Post({AppEvent::EscapePressed, AppEvent::FocusLost});
  EXPECT_TRUE(Pause().paused()) << "a back and a focus loss in one frame end paused";
  Post({AppEvent::FocusGained});
  TapOn("PauseMenu/ResumeButton");
  // Now the race is running: the focus loss pauses it, and an Escape handled as a plain toggle
  // would resume it at once. The focus loss has to win in this order too.
  Post({AppEvent::FocusLost, AppEvent::EscapePressed});
  EXPECT_TRUE(Pause().paused()) << "in either order";
}

// The pause and the player can both ask for silence, and audioMuted shows the joint result.
// Resuming may take away only the pause's share.
TEST_F(PauseMenuTest, ThePlayersMuteOutlastsThePause) {
  StartRace();
  Escape();
  TapOn("PauseMenu/SettingsButton");
  TapOn("SettingsScreen/Mute");
  TapOn("SettingsScreen/BackButton");
  TapOn("PauseMenu/ResumeButton");
  EXPECT_FALSE(Pause().paused());
  EXPECT_TRUE(audioMuted);
}

TEST_F(PauseMenuTest, OutsideARaceEscapeOnlyLeavesTheSettings) {
  Load();
  Frames(1);
  Escape();
  EXPECT_FALSE(Pause().paused()) << "the title does not pause";
  EXPECT_EQ(TimeScale(), 1.0f);
  TapOn("TitleScreen/SettingsButton");
  Escape();
  EXPECT_FALSE(Shown("SettingsScreen"));
  EXPECT_TRUE(Shown("TitleScreen"));
  EXPECT_FALSE(Pause().paused());
}

TEST_F(PauseMenuTest, ARaceThatEndsUnderTheMenuUnfreezes) {
  StartRace();
  Escape();
  // A switch the race asked for before the pause runs on real time.
  GameStateManager::instance()->SwitchToState(GameState::GAME__END__FAILURE);
  // The state was switched directly, with no button of the menu involved. One frame must be enough
  // to lift the pause completely: flag, menu, time scale and mute.
  Frames(1);
  EXPECT_EQ(State(), GameState::GAME__END__FAILURE);
  EXPECT_FALSE(Pause().paused());
  EXPECT_FALSE(Shown("PauseMenu"));
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_FALSE(audioMuted);
  Escape();
  EXPECT_FALSE(Pause().paused()) << "the end screen does not pause";
}

TEST_F(PauseMenuTest, APauseDoesNotOutliveItsScene) {
  StartRace();
  Escape();
  ASSERT_EQ(TimeScale(), 0.0f);
  // The test runs no frames of its own after this call, so the time scale and the mute must be
  // restored by the time Load returns.
  Load();  // anything that replaces the scene
  EXPECT_EQ(TimeScale(), 1.0f) << "a frozen time scale would freeze the next scene";
  EXPECT_FALSE(audioMuted);
}

// A phone has no Escape: the race shows a pause button, and the menu it opens holds every
// way on.
TEST_F(PauseMenuTest, TheOnScreenButtonPausesTheRace) {
  Load();
  Seconds(1);
  EXPECT_FALSE(Shown("PauseButton")) << "only during the race";
  StartRace();
  ASSERT_TRUE(Shown("PauseButton"));
  TapOn("PauseButton");
  EXPECT_TRUE(Pause().paused());
  EXPECT_EQ(TimeScale(), 0.0f);
  for (const char* button : {"ResumeButton", "RestartButton", "MenuButton", "SettingsButton"})
    EXPECT_TRUE(Shown(std::string("PauseMenu/") + button)) << button;
  TapOn("PauseMenu/ResumeButton");
  EXPECT_FALSE(Pause().paused());
  EXPECT_EQ(State(), GameState::GAME__PLAYING) << "the button's tap reached nothing else";
}

// One button of the pause menu and the state the game must be in once the scene has reloaded. The
// button's name serves as the end of its path and as the name of the test case.
struct WayOut {
  const char* button;
  GameState state;
};

// GoogleTest calls this to show the parameter when a case fails, instead of dumping the bytes of
// the struct.
void PrintTo(const WayOut& c, std::ostream* os) {
  *os << c.button;
}

// The fixture already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class PauseWayOut : public PauseMenuTest, public ::testing::WithParamInterface<WayOut> {};

// Restart and Menu leave the race the way the end screen does: the mask covers the frozen
// race, and the entry scene reloads into the next state with the level ended as an exit.
TEST_P(PauseWayOut, ReloadsTheEntrySceneLikeTheEndScreen) {
  StartRace();
  TapOn("PauseButton");
  ASSERT_TRUE(Pause().paused());
  TapOn(std::string("PauseMenu/") + GetParam().button);
  // Caught part way through the fade: the mask has to darken although the time scale is 0, so it
  // cannot depend on scaled time.
  Seconds(0.3f);
  EXPECT_EQ(TimeScale(), 0.0f) << "the race stays frozen under the mask";
  EXPECT_GT(MaskAlpha(), 0.3f);
  Seconds(1.2f);
  EXPECT_EQ(State(), GetParam().state);
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_FALSE(audioMuted);
  // Leaving through the menu counts as one exit of the level, neither missed nor counted twice.
  EXPECT_EQ(StoredInt("Release2_LevelExitsAmount_0"), 1);
  EXPECT_TRUE(Game()->LevelReady());
  EXPECT_FALSE(Game()->started);
  // Comparing the lines themselves, not their count, makes a failure print the errors that were
  // logged.
  EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Buttons, PauseWayOut,
                         ::testing::Values(WayOut{"RestartButton", GameState::GAME__WAITING},
                                           WayOut{"MenuButton", GameState::MAIN_MENU}),
                         [](const ::testing::TestParamInfo<WayOut>& info) {
                           return std::string(info.param.button);
                         });

}  // namespace
}  // namespace settingstest
