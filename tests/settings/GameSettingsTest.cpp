/*
 * Exercises the engine's settings service against a recording target and a settings file in a
 * temporary folder. Changes go in through Change, and the tests read what reached the target, what
 * the file holds and what current returns. A target receives the settings when it is set, so tests
 * that care only about later calls clear the record first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "settings/GameSettings.h"
#include "settings/SettingsFile.h"
#include "support/TempDir.h"

namespace {

// Every call the settings make on what they drive, in order.
struct RecordingTarget {
  std::vector<std::string> calls;
  bool windowFullscreen = false;

  // The hooks capture this object's address, so they must be taken from the object the test reads,
  // not from a copy.
  SettingsTarget Hooks() {
    SettingsTarget target;
    target.setFullscreen = [this](bool on) {
      windowFullscreen = on;
      calls.push_back(std::string("fullscreen ") + (on ? "on" : "off"));
    };
    target.isFullscreen = [this] { return windowFullscreen; };
    target.setAudio = [this](float volume, bool muted) {
      // The volume is recorded as a whole percentage, so 0.5 gives "audio 50" and float rounding
      // does not disturb the text compared.
      calls.push_back("audio " + std::to_string(std::lround(volume * 100)) +
                      (muted ? " muted" : ""));
    };
    target.setVibration = [this](bool on) {
      calls.push_back(std::string("vibration ") + (on ? "on" : "off"));
    };
    return target;
  }
};

class GameSettingsTest : public ::testing::Test {
 protected:
  TempDir data;
  platform::Engine engine;
  // Bound to the service of the engine above, so the engine must be declared first.
  GameSettings& settings = GameSettings::Of(engine);
  RecordingTarget target;
};

TEST_F(GameSettingsTest, TheFileIsAppliedWhenATargetComesAndChangesAreSaved) {
  // Saved before UseFile, so the service finds these values when it reads the folder.
  SettingsFile(data.path).Save({.fullscreen = true, .effectsVolume = 0.5f, .vibration = false});
  settings.UseFile(data.path);
  settings.SetTarget(target.Hooks());
  EXPECT_EQ(target.calls, (std::vector<std::string>{"fullscreen on", "audio 50", "vibration off"}));

  target.calls.clear();
  // Starts from the current settings, so that muted is the only difference.
  Settings changed = settings.current();
  changed.muted = true;
  settings.Change(changed);
  EXPECT_EQ(target.calls, (std::vector<std::string>{"audio 50 muted"}))
      << "only what changed is applied";
  // A new SettingsFile reads from disk, which shows that Change has already saved.
  EXPECT_EQ(SettingsFile(data.path).Load(), changed);

  target.calls.clear();
  settings.Change(changed);
  EXPECT_TRUE(target.calls.empty()) << "no change, nothing applied";
}

TEST_F(GameSettingsTest, TheVolumeStaysWithinZeroAndOne) {
  struct Case {
    float asked;
    float kept;
  };
  // Values outside the range move to the nearer end. NaN is neither below 0 nor above 1, and it
  // has to end as 0.
  for (Case c : {Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.25f, 0.25f}, Case{NAN, 0.0f}}) {
    settings.Change({.effectsVolume = c.asked});
    EXPECT_EQ(settings.current().effectsVolume, c.kept) << "asked for " << c.asked;
  }
}

TEST_F(GameSettingsTest, APauseSilencesTheEffectsAndTheResumeBringsBackThePlayersMute) {
  settings.SetTarget(target.Hooks());
  target.calls.clear();
  settings.SetPausedSilence(true);
  settings.Change({.effectsVolume = 0.8f});  // changed on the pause menu's settings screen
  settings.SetPausedSilence(false);
  // The pause mutes at the starting volume of 100, the change to 80 is passed on still muted, and
  // the resume lifts only the mute.
  EXPECT_EQ(target.calls,
            (std::vector<std::string>{"audio 100 muted", "audio 80 muted", "audio 80"}));

  settings.Change({.effectsVolume = 0.8f, .muted = true});
  target.calls.clear();
  settings.SetPausedSilence(true);
  settings.SetPausedSilence(false);
  // Pause and resume each send a call even though the player's mute leaves the sound unchanged.
  EXPECT_EQ(target.calls, (std::vector<std::string>{"audio 80 muted", "audio 80 muted"}))
      << "the player's own mute holds after the resume";
}

TEST_F(GameSettingsTest, FullscreenToggledByTheWindowItselfBecomesTheSetting) {
  settings.UseFile(data.path);
  settings.SetTarget(target.Hooks());
  // Only the reported state changes, without a call to setFullscreen. The service notices the
  // difference during the next frame.
  target.windowFullscreen = true;  // the window's own key
  engine.RunFrame();
  EXPECT_TRUE(settings.current().fullscreen);
  EXPECT_TRUE(SettingsFile(data.path).Load().fullscreen);
}

TEST_F(GameSettingsTest, WithoutAFileOrTargetChangesLiveInMemory) {
  platform::LogCapture log;
  settings.Change({.muted = true});
  engine.RunFrame();
  // Asking for the service again must return the same object, with the change still in it.
  EXPECT_TRUE(GameSettings::Of(engine).current().muted) << "one service per engine";
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0u);
}

}  // namespace
