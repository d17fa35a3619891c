/*
 * Drives the settings screen by tapping its widgets at their paths below "UI", and checks the
 * result in the label texts, the game state, the saved file and the values reported to the
 * fixture's target. Each test loads the entry scene first, since the widgets are looked up in it.
 * A tap on a control passes through the current settings to its label, the file and the target, so
 * the tests compare these views with each other. The pause menu is only examined for its backdrop.
 */
#include <gtest/gtest.h>

#include "messaging/GameMessages.h"
#include "platform/lumo/LumoEvents.h"
#include "platform/lumo/LumoPanel.h"
#include "platform/lumo/LumoTextureSprite.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsScreenFixture.h"

namespace settingstest {
namespace {

using flowtest::GameState;

// The race, its gate labels and the level number go on behind these screens: a blocker that
// only takes presses (a plain widget is never drawn) would leave them showing through.
// The settings cover everything behind them; the pause menu dims the frozen race, so the
// player still sees where the race stands. Both take every press behind their controls.
TEST_F(SettingsScreenTest, TheSettingsCoverAndThePauseMenuDimsEverythingBehindThem) {
  Load();
  Frames(1);
  const int levelLabelDepth = Ui("UIManager/LevelLabel").GetComponent<platform::LumoPanel>()->depth;
  struct Backdrop {
    std::string screen;
    float minAlpha;
    float maxAlpha;
  };
  // Equal bounds of 1.0 demand an opaque backdrop. The range 0.4 to 0.7 demands one that darkens
  // but still lets the race through.
  for (const Backdrop& c :
       {Backdrop{"SettingsScreen", 1.0f, 1.0f}, Backdrop{"PauseMenu", 0.4f, 0.7f}}) {
    const std::string& screen = c.screen;
    SCOPED_TRACE(screen);
    const auto* backdrop = Ui(screen + "/Blocker").GetComponent<platform::LumoTextureSprite>();
    ASSERT_TRUE(backdrop) << "the blocker is a drawn image";
    EXPECT_EQ(backdrop->texture, "ui/white.png");
    EXPECT_GE(backdrop->color.a, c.minAlpha);
    EXPECT_LE(backdrop->color.a, c.maxAlpha);
    EXPECT_NE(backdrop->GetComponent<platform::LumoEvents>(), nullptr) << "it takes presses";
    const auto rect = backdrop->PixelRect(engine->screenSize());
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->min, glm::vec2(0));
    EXPECT_EQ(rect->max, glm::vec2(engine->screenSize()));
    EXPECT_GT(Ui(screen).GetComponent<platform::LumoPanel>()->depth, levelLabelDepth)
        << "the level number is drawn under the screen";
  }
}

TEST_F(SettingsScreenTest, TheTitlesButtonOpensTheScreenOverItAndBackReturns) {
  Load();
  Seconds(1);
  TapOn("TitleScreen/SettingsButton");
  EXPECT_TRUE(Shown("SettingsScreen"));
  EXPECT_FALSE(Shown("TitleScreen"));
  // The same lookup succeeds again after Back, so a null here comes from the open screen and not
  // from a wrong name.
  EXPECT_FALSE(engine->scenes().FindObject("TitleButtons"))
      << "the level select's button cannot be reached through the settings";

  TapOn("SettingsScreen/Title");  // between the controls: the blocker takes it
  // A tap that did start the race would show within this second, as the last tap of this test
  // does.
  Seconds(1);
  EXPECT_EQ(State(), GameState::MAIN_MENU) << "no tap on the settings starts the race";
  EXPECT_FALSE(Game()->started);

  TapOn("SettingsScreen/BackButton");
  EXPECT_FALSE(Shown("SettingsScreen"));
  EXPECT_TRUE(Shown("TitleScreen"));
  EXPECT_TRUE(engine->scenes().FindObject("TitleButtons"));
  // Back uncovers the title, so this wait shows that the same tap did not also start the race.
  Seconds(1);
  EXPECT_EQ(State(), GameState::MAIN_MENU);
  Tap();  // the title takes taps again
  Seconds(1);
  EXPECT_EQ(State(), GameState::GAME__PLAYING);
}

TEST_F(SettingsScreenTest, EveryControlChangesItsSettingShowsItAndSavesIt) {
  Load();
  Frames(1);
  TapOn("TitleScreen/SettingsButton");
  EXPECT_EQ(Text("SettingsScreen/Fullscreen"), "Fullscreen: Off");
  EXPECT_EQ(Text("SettingsScreen/Volume"), "Effects volume: 100%");
  EXPECT_EQ(Text("SettingsScreen/Mute"), "Mute: Off");
  EXPECT_EQ(Text("SettingsScreen/Vibration"), "Vibration: On");

  TapOn("SettingsScreen/Fullscreen");
  TapOn("SettingsScreen/Mute");
  TapOn("SettingsScreen/Vibration");
  for (int i = 0; i < 3; ++i) TapOn("SettingsScreen/VolumeDown");
  EXPECT_EQ(Text("SettingsScreen/Fullscreen"), "Fullscreen: On");
  EXPECT_EQ(Text("SettingsScreen/Volume"), "Effects volume: 70%");
  EXPECT_EQ(Text("SettingsScreen/Mute"), "Mute: On");
  EXPECT_EQ(Text("SettingsScreen/Vibration"), "Vibration: Off");

  const Settings expected{
      .fullscreen = true, .effectsVolume = 0.7f, .muted = true, .vibration = false};
  EXPECT_EQ(Current(), expected);
  // A separate SettingsFile reads the folder while the screen is still open, so the changes must
  // be on disk without Back being tapped.
  EXPECT_EQ(SettingsFile(data.path).Load(), expected);
  // Each expected value differs from the one the fixture's field starts with (volume from -1,
  // vibration from true), so a target that was never called fails here.
  EXPECT_TRUE(fullscreen);
  EXPECT_FLOAT_EQ(audioVolume, 0.7f);
  EXPECT_TRUE(audioMuted);
  EXPECT_FALSE(vibration);
}

TEST_F(SettingsScreenTest, TheVolumeStepsLandOnTheEndsAndStopThere) {
  Load();
  Frames(1);
  TapOn("TitleScreen/SettingsButton");
  // Ten steps reach 0 and two more must change nothing. Had they gone on to -0.2, the ten steps up
  // would end at 0.8.
  for (int i = 0; i < 12; ++i) TapOn("SettingsScreen/VolumeDown");
  EXPECT_EQ(Current().effectsVolume, 0.0f);
  EXPECT_EQ(Text("SettingsScreen/Volume"), "Effects volume: 0%");
  for (int i = 0; i < 10; ++i) TapOn("SettingsScreen/VolumeUp");
  // The comparison is exact: adding 0.1f ten times in plain float arithmetic gives slightly more
  // than 1.
  EXPECT_EQ(Current().effectsVolume, 1.0f) << "ten steps of 0.1 make 1 exactly";
  TapOn("SettingsScreen/VolumeUp");
  EXPECT_EQ(Text("SettingsScreen/Volume"), "Effects volume: 100%");
}

TEST_F(SettingsScreenTest, TheSettingsOutliveAReloadOfTheEntryScene) {
  Load();
  Frames(1);
  TapOn("TitleScreen/SettingsButton");
  TapOn("SettingsScreen/Mute");
  // The settings take every tap while open, so they must close before StartRace taps to begin the
  // race.
  TapOn("SettingsScreen/BackButton");
  // Through a won race and the end screen's menu button back to a new title screen.
  StartRace();
  Bus().Post(GameMessages::FinishReached{});
  Seconds(1);
  TapOn("EndSuccess/MenuButton");
  Seconds(2);
  ASSERT_EQ(State(), GameState::MAIN_MENU);
  EXPECT_FALSE(Shown("SettingsScreen")) << "a new scene starts on its title";
  TapOn("TitleScreen/SettingsButton");
  EXPECT_EQ(Text("SettingsScreen/Mute"), "Mute: On");
  // Already true since the tap on Mute, so this fails if the reload reports unmuted sound to the
  // target.
  EXPECT_TRUE(audioMuted);
}

}  // namespace
}  // namespace settingstest
