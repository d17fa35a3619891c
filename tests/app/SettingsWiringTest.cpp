#include <gtest/gtest.h>

#include "app/SettingsWiring.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "settings/GameSettings.h"
#include "settings/SettingsFile.h"
#include "support/TempDir.h"

namespace {

TEST(SettingsWiring, TheStoredSettingsDriveTheAudioAndTheHaptics) {
  TempDir data;
  SettingsFile(data.path).Save({.effectsVolume = 0.4f, .vibration = false});
  platform::Engine engine;
  ConnectSettings(engine, data.path);
  auto& audio = platform::AudioSystem::Of(engine);
  auto& haptics = platform::Haptics::Of(engine);
  EXPECT_FLOAT_EQ(audio.masterVolume(), 0.4f);
  EXPECT_FALSE(audio.muted());
  EXPECT_FALSE(haptics.enabled());

  GameSettings& settings = GameSettings::Of(engine);
  settings.SetPausedSilence(true);
  EXPECT_TRUE(audio.muted());
  settings.SetPausedSilence(false);
  settings.Change({.effectsVolume = 0.9f, .muted = true, .vibration = true});
  EXPECT_FLOAT_EQ(audio.masterVolume(), 0.9f);
  EXPECT_TRUE(audio.muted());
  EXPECT_TRUE(haptics.enabled());
}

}  // namespace
