/*
 * Checks that stored settings reach the engine's audio, haptics and window, and that later changes
 * follow. Each test saves a settings file first, then connects it to an engine, because the first
 * checks expect the stored values to apply on connection. The window test also goes the other way,
 * from a key press back to the file.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "app/SettingsWiring.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/window/Window.h"
#include "settings/GameSettings.h"
#include "settings/SettingsFile.h"
#include "support/Display.h"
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
  // Pausing mutes the audio although the stored settings did not ask for it.
  settings.SetPausedSilence(true);
  EXPECT_TRUE(audio.muted());
  settings.SetPausedSilence(false);
  settings.Change({.effectsVolume = 0.9f, .muted = true, .vibration = true});
  EXPECT_FLOAT_EQ(audio.masterVolume(), 0.9f);
  EXPECT_TRUE(audio.muted());
  EXPECT_TRUE(haptics.enabled());
}

TEST(SettingsWiring, TheWindowFollowsTheFullscreenSettingAndItsOwnKeyChangesIt) {
  PELOTON_SKIP_WITHOUT_DISPLAY();
  TempDir data;
  SettingsFile(data.path).Save({.fullscreen = true});
  platform::Engine engine;  // the fixed clock, with a window all the same
  platform::WindowOptions options;
  // Hidden, the window does not appear on the desktop; without vsync, a frame does not wait for
  // the display.
  options.hidden = true;
  options.vsync = false;
  platform::Window& window = platform::Window::Open(engine, options);
  ConnectSettings(engine, data.path);
  EXPECT_TRUE(window.fullscreen());

  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.state = SDL_PRESSED;
  f11.key.keysym.scancode = SDL_SCANCODE_F11;
  // The key press goes through SDL's queue like a real one and takes effect in the next frame. A
  // result of 1 means the event was queued, not filtered out.
  ASSERT_EQ(SDL_PushEvent(&f11), 1) << SDL_GetError();
  engine.RunFrame();
  EXPECT_FALSE(window.fullscreen());
  EXPECT_FALSE(GameSettings::Of(engine).current().fullscreen);
  // A new `SettingsFile` reads the folder again, so this checks what was written, not the settings
  // in memory.
  EXPECT_FALSE(SettingsFile(data.path).Load().fullscreen) << "the key's choice is kept";

  GameSettings::Of(engine).Change({.fullscreen = true});
  EXPECT_TRUE(window.fullscreen());
}

}  // namespace
