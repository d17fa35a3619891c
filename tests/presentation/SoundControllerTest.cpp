/*
 * Posts race messages on the bus and reads which sounds EasySounds then has playing, so a check
 * covers the whole path from message through SoundController to player. RaceSounds holds that
 * setup without being a gtest fixture itself: two small classes join it to gtest's bases, and the
 * failure tests build it as a local with the clips they want. The last tests put ClickSound on
 * buttons and follow clicks to the same player.
 */
#include "presentation/SoundController.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/lumo/LumoButton.h"
#include "platform/ui/Button.h"
#include "presentation/ClickSound.h"
#include "presentation/EasySounds.h"
#include "presentation/PresentationFixture.h"

using Tolvane::EasySounds;

namespace {

// The bus, an EasySounds on "EasySounds" with the game's clips, and a started controller.
class RaceSounds : public RaceMessages {
 public:
  // A shorter list of names leaves the controller asking for sounds the player lacks, which is how
  // the failure case for a missing sound is set up.
  explicit RaceSounds(std::vector<std::string> names = {"gate", "crash", "coin", "finish", "start",
                                                        "fall", "button"}) {
    platform::GameObject& go = engine.CreateObject("EasySounds");
    // The object stays inactive until its definitions are in, so that EasySounds finds the full
    // list when it becomes active.
    go.SetActive(false);
    sounds = &go.AddComponent<EasySounds>();
    for (const std::string& name : names) {
      EasySounds::AudioClipDefinition def;
      def.name = name;
      def.clip = platform::LoadAudioClip("sounds/" + name + ".wav");
      sounds->clipDefinitions.push_back(def);
    }
    go.SetActive(true);
    controller = &engine.CreateObject("SoundController").AddComponent<SoundController>();
    // One frame lets the controller start, so a message posted right after construction is heard.
    engine.RunFrames(1);
  }

  // The names of the sounds playing, oldest first.
  std::vector<std::string> Playing() const {
    std::vector<std::string> names;
    for (const auto& p : sounds->playingInstances) names.push_back(p.name);
    return names;
  }

  EasySounds* sounds = nullptr;
  SoundController* controller = nullptr;
};

// One row of the event table: the case's name, the action that posts the message, and the full
// list of sounds expected from it. An empty list means the event must stay silent.
struct Heard {
  const char* name;
  std::function<void(RaceMessages&)> post;
  std::vector<std::string> sounds;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Heard& c, std::ostream* os) {
  *os << c.name;
}

class SoundEvents : public RaceSounds, public ::testing::TestWithParam<Heard> {};
class SoundPlay : public RaceSounds, public ::testing::Test {};

}  // namespace

// The whole list is compared, so an extra sound fails as surely as a missing one. No frame runs in
// between: the sound must start during the post itself.
TEST_P(SoundEvents, EachRaceEventPlaysItsSound) {
  GetParam().post(*this);
  EXPECT_EQ(Playing(), GetParam().sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, SoundEvents,
    ::testing::Values(
        Heard{"Gate", [](RaceMessages& r) { r.Spawned(0); }, {"gate"}},
        Heard{"Crash",
              [](RaceMessages& r) { r.Destroyed(CarDestructionReason::COLLISION); },
              {"crash"}},
        Heard{"Fall", [](RaceMessages& r) { r.Destroyed(CarDestructionReason::FALL); }, {"fall"}},
        Heard{
            "TurnOver", [](RaceMessages& r) { r.Destroyed(CarDestructionReason::TURN_OVER); }, {}},
        Heard{"CarToCar", [](RaceMessages& r) { r.CarCar(); }, {}},
        Heard{"Coin", [](RaceMessages& r) { r.Money(); }, {"coin"}},
        Heard{"Finish", [](RaceMessages& r) { r.Finish(); }, {"finish"}},
        Heard{"Start", [](RaceMessages& r) { r.Start(); }, {"start"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundPlay, AFlurryOfOneEventPlaysItsSoundOncePerInterval) {
  // All 40 posts fall in one frame, so one gate sound results. The coin still plays, since each
  // sound keeps its own interval.
  for (int i = 0; i < 40; ++i) Spawned(2);  // a peloton through a gate
  Money();
  EXPECT_EQ(Playing(), (std::vector<std::string>{"gate", "coin"}));
  engine.RunFrames(2);  // 0.033 s: still too soon
  Spawned(2);
  EXPECT_EQ(Playing().size(), 2u);
  engine.RunFrames(2);  // 0.067 s after the first
  // The post refused at 0.033 s must not restart the wait: this one comes just 0.033 s after it,
  // yet plays because 0.067 s have passed since the last gate sound that was played.
  Spawned(2);
  EXPECT_EQ(Playing().back(), "gate");
  EXPECT_EQ(Playing().size(), 3u);
}

TEST_F(SoundPlay, AnEmptyNameSilencesThatEvent) {
  controller->coinSound = "";
  Money();
  EXPECT_TRUE(Playing().empty());
}

TEST_F(SoundPlay, RaceVolumesVaryWithinTheirBounds) {
  // Without an interval all 20 coins play, which gives 20 volumes to check instead of one.
  controller->minInterval = 0;
  for (int i = 0; i < 20; ++i) Money();
  for (const auto& p : sounds->playingInstances) {
    const float v = p.sourceObject->GetComponent<platform::AudioSource>()->volume;
    EXPECT_GE(v, controller->minVolume);
    EXPECT_LE(v, controller->maxVolume);
  }
}

TEST(SoundControllerFailures, AMissingSoundIsLoggedOnceAndNeverReachesThePoster) {
  RaceSounds race({"gate"});
  // With no interval the second coin reaches the lookup too, so the single log line shows that
  // repeats are muted rather than dropped as too soon.
  race.controller->minInterval = 0;
  platform::LogCapture log;
  EXPECT_NO_THROW(race.Money());
  EXPECT_NO_THROW(race.Money());
  EXPECT_EQ(log.Lines(platform::LogLevel::Error),
            std::vector<std::string>{"SoundController: No sound exists: coin"});
  // The failed coin must not silence the sounds that do exist.
  race.Spawned(1);
  EXPECT_EQ(race.Playing(), std::vector<std::string>{"gate"});
}

TEST(SoundControllerFailures, AMissingPlayerIsLoggedOnce) {
  RaceSounds race;
  // The name changes after the controller has started and still counts, so it has to be read when
  // an event arrives.
  race.controller->soundsObject = "NoSuchObject";
  race.controller->minInterval = 0;
  platform::LogCapture log;
  race.Finish();
  race.Finish();
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "No EasySounds named NoSuchObject"));
}

TEST_F(SoundPlay, ButtonsOfEitherUiClickAudibly) {
  platform::GameObject& engineUi = engine.CreateObject("Retry");
  auto& button = engineUi.AddComponent<platform::Button>();
  engineUi.AddComponent<ClickSound>();
  platform::GameObject& lumo = engine.CreateObject("Play");
  auto& lumoButton = lumo.AddComponent<platform::LumoButton>();
  lumo.AddComponent<ClickSound>();
  engine.RunFrames(1);
  button.Click();
  lumoButton.Click();
  // Two clicks in the same frame give two sounds: the controller's interval does not hold clicks
  // back.
  EXPECT_EQ(Playing(), (std::vector<std::string>{"button", "button"}));
}

TEST_F(SoundPlay, AClickSoundWithoutAButtonSaysSo) {
  platform::LogCapture log;
  engine.CreateObject("Label").AddComponent<ClickSound>();
  engine.RunFrames(1);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "ClickSound on \"Label\" finds no button"));
}

TEST_F(SoundPlay, AClickSoundDestroyedBeforeItsButtonIsSilent) {
  platform::GameObject& go = engine.CreateObject("Retry");
  auto& button = go.AddComponent<platform::Button>();
  auto& click = go.AddComponent<ClickSound>();
  engine.RunFrames(1);
  // By now the component has had a frame to attach to its button. It alone is destroyed, so the
  // click that follows must not reach it.
  engine.DestroyImmediate(click);
  button.Click();
  EXPECT_TRUE(Playing().empty());
}
