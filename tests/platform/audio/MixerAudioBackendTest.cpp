/*
 * Runs the SDL_mixer backend, by itself and through a windowed engine, without needing a real
 * sound device. An AudioDriver picks SDL's driver through the environment before the mixer is
 * opened. On failure Open returns null and fills in the error text, while the audio system logs a
 * warning and falls back to the null backend. The driver object is declared first in a test, so it
 * restores the environment after the mixer or engine is gone.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using platform::AudioClip;
using platform::MixerAudioBackend;

namespace {

// SDL's audio driver for the duration of a test: "dummy" consumes sound without a device,
// an unknown name makes opening fail.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    // Copied into a string because setenv may invalidate what getenv returned.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    // An empty string stands for a variable that was not set before.
    if (old_.empty()) {
      unsetenv("SDL_AUDIODRIVER");
    } else {
      setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }
  }

 private:
  std::string old_;
};

// Uses a real file from the content folder, since the mixer reads the sound from the clip's path
// and cannot play one made in memory.
std::shared_ptr<const AudioClip> CoinClip() {
  return platform::LoadAudioClip("sounds/coin.wav").shared();
}

}  // namespace

TEST(MixerAudioBackend, PlaysStopsAndPausesOnItsVoices) {
  AudioDriver driver("dummy");
  std::string error;
  auto mixer = MixerAudioBackend::Open(error);
  ASSERT_TRUE(mixer) << error;
  EXPECT_EQ(mixer->voiceCount(), MixerAudioBackend::kDefaultVoices);

  // Looped so that the sound cannot run out between the checks.
  mixer->Play(3, CoinClip(), 1.0f, true);
  EXPECT_TRUE(mixer->IsBusy(3));
  EXPECT_FALSE(mixer->IsBusy(2));
  mixer->Pause(3);
  EXPECT_TRUE(mixer->IsBusy(3));  // paused still holds the voice
  mixer->Resume(3);
  mixer->SetVolume(3, 0.2f);
  mixer->Stop(3);
  EXPECT_FALSE(mixer->IsBusy(3));
}

TEST(MixerAudioBackend, OnlyOneCanBeOpenAtATime) {
  AudioDriver driver("dummy");
  std::string error;
  auto first = MixerAudioBackend::Open(error);
  ASSERT_TRUE(first) << error;
  EXPECT_FALSE(MixerAudioBackend::Open(error));
  EXPECT_NE(error.find("already open"), std::string::npos);
  // Destroying the first mixer is what lets the next Open succeed.
  first.reset();
  EXPECT_TRUE(MixerAudioBackend::Open(error)) << error;
}

TEST(MixerAudioBackend, AClipTheMixerCannotReadIsWarnedAboutAndStaysSilent) {
  AudioDriver driver("dummy");
  std::string error;
  auto mixer = MixerAudioBackend::Open(error);
  ASSERT_TRUE(mixer) << error;
  platform::LogCapture log;
  auto missing = std::make_shared<AudioClip>("/nonexistent/peloton.wav", 22050, 1, 16, 100);
  mixer->Play(0, missing, 1.0f, false);
  mixer->Play(1, missing, 1.0f, false);
  EXPECT_FALSE(mixer->IsBusy(0));
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);  // once per clip
}

TEST(MixerAudioBackend, AWindowedEngineWithoutAnAudioDeviceGoesOnSilently) {
  AudioDriver driver("no-such-driver");
  platform::EngineOptions options;
  options.headless = false;
  platform::Engine engine(options);
  // Has to exist before the first AudioSystem::Of call, which is where the device is opened and
  // the warning logged.
  platform::LogCapture log;
  platform::AudioSystem& audio = platform::AudioSystem::Of(engine);
  EXPECT_STREQ(audio.backend().name(), "null");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "cannot open the audio device"));
}

TEST(MixerAudioBackend, AWindowedEngineWithADevicePlaysThroughTheMixer) {
  AudioDriver driver("dummy");
  platform::EngineOptions options;
  options.headless = false;
  platform::Engine engine(options);
  EXPECT_STREQ(platform::AudioSystem::Of(engine).backend().name(), "SDL_mixer");
}
