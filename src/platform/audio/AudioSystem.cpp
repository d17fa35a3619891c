/*
 * Shares out the backend's fixed voices among audio sources. Starting a sound picks a voice,
 * records its owner, priority and generation there, and returns a handle of index and generation;
 * later calls act only while that generation still matches, so a stale handle does nothing. After
 * each frame, voices whose source is gone are released, and volume and pitch changes are passed to
 * the backend. The voice table has one entry per backend voice, so both are replaced together.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// The silent backend's clock reads the engine by reference, so the engine must outlive it. A
// device that fails to open costs the sound, not the run.
std::unique_ptr<AudioBackend> ChooseBackend(Engine& engine) {
  auto silent = [&engine] {
    return std::make_unique<NullAudioBackend>(
        [&engine] { return engine.time().realtimeSinceStartup; });
  };
  if (engine.options().headless) return silent();
  std::string error;
  if (auto mixer = MixerAudioBackend::Open(error)) return mixer;
  Log::Warning("audio: cannot open the audio device (" + error + "); the game plays silently");
  return silent();
}

}  // namespace

// Creates the service on first use; callers that must not set audio up use FindService instead.
AudioSystem& AudioSystem::Of(Engine& engine) {
  if (AudioSystem* audio = engine.FindService<AudioSystem>()) return *audio;
  return static_cast<AudioSystem&>(engine.AddService(std::make_unique<AudioSystem>(engine)));
}

AudioSystem::AudioSystem(Engine& engine) : AudioSystem(ChooseBackend(engine)) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) {
  UseBackend(std::move(backend));
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
  if (backend_)
    for (int i = 0; i < backend_->voiceCount(); ++i) backend_->Stop(i);
  // The generations go on counting, so voices held under the old backend read as stopped.
  for (Voice& v : voices_) v = Voice{nullptr, v.generation + 1};
  backend_ = std::move(backend);
  voices_.resize(static_cast<size_t>(backend_->voiceCount()));
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolumes();
}

void AudioSystem::SetMuted(bool muted) {
  muted_ = muted;
  ApplyVolumes();
}

// Muting leaves masterVolume_ alone, so unmuting brings the old level back. A source at 0.5 under
// a master of 0.5 yields 0.25.
float AudioSystem::Gain(float sourceVolume) const {
  return muted_ ? 0.0f : std::clamp(sourceVolume, 0.0f, 1.0f) * masterVolume_;
}

// A free voice wins at once. Otherwise the candidate is the least important sound (highest
// number), the oldest among equals: with 128, 200 and 200 playing, the older 200.
int AudioSystem::PickVoice(int priority) const {
  int victim = -1;
  for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
    if (!backend_->IsBusy(i)) return i;
    const Voice& v = voices_[i];
    if (victim < 0 || v.priority > voices_[victim].priority ||
        (v.priority == voices_[victim].priority && v.startSequence < voices_[victim].startSequence))
      victim = i;
  }
  // Equal importance also gives way: if the candidate holds 128, a new 128 takes it over, while a
  // new 129 gets -1 and stays unheard.
  if (victim >= 0 && voices_[victim].priority >= priority) return victim;
  return -1;
}

AudioVoice AudioSystem::Start(AudioSource& source) {
  if (!source.clip) {
    Log::Warning("audio: the audio source on \"" + source.gameObject().name() +
                 "\" has no clip to play");
    return {};
  }
  const int index = PickVoice(source.priority);
  if (index < 0) return {};
  Voice& v = voices_[index];
  const float gain = Gain(source.volume);
  const float pitch = std::clamp(source.pitch, 0.25f, 4.0f);
  // The raised generation cuts off the previous owner, whose later Stop or Pause can no longer
  // touch this sound.
  v = Voice{&source, v.generation + 1, source.priority, nextSequence_++, gain, pitch, false};
  backend_->Play(index, source.clip.shared(), gain, source.loop);
  backend_->SetPitch(index, pitch);
  return {index, v.generation};
}

bool AudioSystem::Holds(AudioVoice voice) const {
  return voice.index >= 0 && voice.index < static_cast<int>(voices_.size()) &&
         voices_[voice.index].generation == voice.generation;
}

void AudioSystem::Stop(AudioVoice voice) {
  if (!Holds(voice)) return;
  backend_->Stop(voice.index);
  Voice& v = voices_[voice.index];
  v = Voice{nullptr, v.generation + 1};
}

void AudioSystem::Pause(AudioVoice voice) {
  if (!IsPlaying(voice)) return;
  backend_->Pause(voice.index);
  voices_[voice.index].paused = true;
}

void AudioSystem::Resume(AudioVoice voice) {
  if (!IsPaused(voice)) return;
  backend_->Resume(voice.index);
  voices_[voice.index].paused = false;
}

bool AudioSystem::IsPlaying(AudioVoice voice) const {
  // A clip that ran to its end keeps its generation, so Holds alone would still report it as
  // playing.
  return Holds(voice) && !voices_[voice.index].paused && backend_->IsBusy(voice.index);
}

bool AudioSystem::IsPaused(AudioVoice voice) const {
  return Holds(voice) && voices_[voice.index].paused && backend_->IsBusy(voice.index);
}

int AudioSystem::busyVoices() const {
  int busy = 0;
  for (int i = 0; i < backend_->voiceCount(); ++i) busy += backend_->IsBusy(i) ? 1 : 0;
  return busy;
}

void AudioSystem::ApplyVolumes() {
  for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
    Voice& v = voices_[i];
    AudioSource* source = v.owner.get();
    if (!source || !backend_->IsBusy(i)) continue;
    const float gain = Gain(source->volume);
    // The backend is called only when a value differs from the one last applied.
    if (gain != v.appliedVolume) {
      backend_->SetVolume(i, gain);
      v.appliedVolume = gain;
    }
    const float pitch = std::clamp(source->pitch, 0.25f, 4.0f);
    if (pitch != v.appliedPitch) {
      backend_->SetPitch(i, pitch);
      v.appliedPitch = pitch;
    }
  }
}

void AudioSystem::OnAfterFrame(Engine&) {
  for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
    Voice& v = voices_[i];
    if (v.owner.get() || !backend_->IsBusy(i)) continue;
    // Its source went away without stopping it (it cannot: destruction stops it), or never
    // had one: nothing would ever stop a looping sound.
    backend_->Stop(i);
    v = Voice{nullptr, v.generation + 1};
  }
  ApplyVolumes();
}

}  // namespace platform
