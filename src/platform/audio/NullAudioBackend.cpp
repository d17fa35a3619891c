/*
 * Tracks voices by clock readings alone. Play and Resume note the time, Pause banks the seconds
 * played so far, and IsBusy compares Played with the clip's length when asked, so no update call
 * is needed. A voice without a clip is free.
 */
#include "platform/audio/NullAudioBackend.h"

#include <utility>

namespace platform {

NullAudioBackend::NullAudioBackend(std::function<double()> clock, int voices)
    : clock_(std::move(clock)), voices_(static_cast<size_t>(voices)) {}

void NullAudioBackend::Play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume,
                            bool loop) {
  Voice& v = voices_.at(voice);
  v = Voice{clip, volume, 1, loop, false, 0, clock_()};
}

void NullAudioBackend::Stop(int voice) {
  voices_.at(voice) = Voice{};
}

void NullAudioBackend::Pause(int voice) {
  Voice& v = voices_.at(voice);
  if (!v.clip || v.paused) return;
  // Read before paused is set, as Played would otherwise return the older total.
  v.playedBeforePause = Played(v);
  v.paused = true;
}

void NullAudioBackend::Resume(int voice) {
  Voice& v = voices_.at(voice);
  if (!v.clip || !v.paused) return;
  v.paused = false;
  v.resumedAt = clock_();
}

void NullAudioBackend::SetVolume(int voice, float volume) {
  voices_.at(voice).volume = volume;
}

void NullAudioBackend::SetPitch(int voice, float pitch) {
  voices_.at(voice).pitch = pitch;
}

bool NullAudioBackend::IsBusy(int voice) const {
  const Voice& v = voices_.at(voice);
  if (!v.clip) return false;
  return v.loop || Played(v) < v.clip->length();
}

const AudioClip* NullAudioBackend::clip(int voice) const {
  return IsBusy(voice) ? voices_.at(voice).clip.get() : nullptr;
}

double NullAudioBackend::Played(const Voice& v) const {
  // Started at 10, paused at 12 and resumed at 20, a voice has played 2 + (21 - 20) = 3 seconds at
  // 21.
  return v.paused ? v.playedBeforePause : v.playedBeforePause + (clock_() - v.resumedAt);
}

}  // namespace platform
