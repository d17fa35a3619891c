/*
 * Loads the entry scene and checks that taps, button clicks and race messages lead to the right
 * named sounds and haptic impacts. Sounds are read from the player's list of running instances,
 * and impacts from the recording haptics backend, so nothing has to be audible. Each test loads
 * the scene and runs one frame before it looks anything up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/EntryFixture.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/lumo/LumoButton.h"
#include "platform/ui/Button.h"
#include "presentation/EasySounds.h"
#include "presentation/EngineHum.h"
#include "presentation/SoundController.h"
#include "presentation/VibrationController.h"

namespace flowtest {
namespace {

// The sounds and vibration of the real entry scene.
class EntrySounds : public EntryTest {
 protected:
  Tolvane::EasySounds& Sounds() { return Tolvane::EasySounds::FindInstance("EasySounds"); }
  // Names are copied out as a snapshot, so a later frame needs a fresh call. A clip playing twice
  // appears twice.
  std::vector<std::string> Playing() {
    std::vector<std::string> names;
    for (const auto& p : Sounds().playingInstances) names.push_back(p.name);
    return names;
  }
  bool IsPlaying(const std::string& name) {
    const auto names = Playing();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  const std::vector<platform::HapticImpact>& Felt() {
    return platform::Haptics::Of(*engine).recording()->impacts();
  }
};

TEST_F(EntrySounds, TheSceneCarriesTheSoundsAndTheVibration) {
  Load();
  Frames(1);
  EXPECT_NE(SceneTools::FindWithComponent<SoundController>("SoundController"), nullptr);
  EXPECT_NE(SceneTools::FindWithComponent<VibrationController>("VibrationController"), nullptr);
  EXPECT_NE(SceneTools::FindWithComponent<EngineHum>("EngineHum"), nullptr);
  std::vector<std::string> names;
  for (const auto& def : Sounds().clipDefinitions) names.push_back(def.name);
  // Vector equality also fixes the order of the definitions, so reordering them in the scene fails
  // this test.
  EXPECT_EQ(names, (std::vector<std::string>{"gate", "crash", "coin", "finish", "start", "button",
                                             "fall", "hum"}));
  EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(EntrySounds, StartingTheRaceIsHeardAndFelt) {
  Load();
  Frames(1);
  Tap();
  // The start sound may come some frames after the tap, so this polls frame by frame, up to 120,
  // and stops as soon as it is heard.
  for (int frame = 0; frame < 120 && !IsPlaying("start"); ++frame) Frames(1);
  EXPECT_TRUE(IsPlaying("start"));
  EXPECT_TRUE(IsPlaying("hum")) << "the engines hum from the start";
  // Comparing the whole list means a second impact or a different strength fails too.
  EXPECT_EQ(Felt(), std::vector<platform::HapticImpact>{platform::HapticImpact::Heavy});
  Seconds(1);
  ASSERT_EQ(State(), GameState::GAME__PLAYING);
  Bus().Post(GameMessages::FinishReached{});
  EXPECT_TRUE(IsPlaying("finish"));
  EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(EntrySounds, ButtonsClick) {
  Load();
  Frames(1);
  // Click() is called on the component directly, with no screen position involved.
  engine->scenes().FindObject("LevelsButton")->GetComponent<platform::Button>()->Click();
  EXPECT_TRUE(IsPlaying("button"));
}

TEST_F(EntrySounds, TheEndScreensMenuButtonClicksWhenTapped) {
  Load();
  Frames(1);
  Tap();
  Seconds(1);
  LoseAllCars();
  Seconds(2);
  ASSERT_EQ(State(), GameState::GAME__END__FAILURE);
  // Checked first so that a missing button component is reported here and not as a silent tap.
  ASSERT_NE(engine->scenes().FindObject("MenuButton")->GetComponent<platform::LumoButton>(),
            nullptr);
  Tap({540, 210});  // "Menu", below the centre
  EXPECT_TRUE(IsPlaying("button"));
}

}  // namespace
}  // namespace flowtest
