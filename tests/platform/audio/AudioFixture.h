#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/content/Asset.h"
#include "platform/core/Engine.h"

// A headless engine whose audio is the null backend, and clips made in memory: their
// length is all the null backend reads.
class AudioFixture {
 protected:
  AudioFixture() : audio(platform::AudioSystem::Of(engine)) {
    backend = dynamic_cast<platform::NullAudioBackend*>(&audio.backend());
  }

  static platform::Asset<platform::AudioClip> Clip(double seconds, const std::string& name = "c") {
    constexpr int kRate = 1000;
    return platform::Asset<platform::AudioClip>(
        std::make_shared<platform::AudioClip>(name + ".wav", kRate, 1, 16,
                                              static_cast<long long>(seconds * kRate)),
        name + ".wav");
  }

  platform::AudioSource& Source(double seconds, const std::string& name = "Source") {
    auto& source = engine.CreateObject(name).AddComponent<platform::AudioSource>();
    source.playOnEnable = false;
    source.clip = Clip(seconds, name);
    return source;
  }

  platform::Engine engine;  // 60 frames a second
  platform::AudioSystem& audio;
  platform::NullAudioBackend* backend = nullptr;
};
