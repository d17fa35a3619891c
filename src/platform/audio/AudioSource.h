#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/Asset.h"
#include "platform/core/Component.h"

namespace platform {

// Plays a clip through the engine's audio. The fields are read when the sound starts;
// `volume` is also followed while it plays. Deactivating the object or disabling the source
// stops its sound, as does destroying it.
class AudioSource : public Component {
 public:
  Asset<AudioClip> clip;
  float volume = 1;  // 0 .. 1, times the master volume
  bool loop = false;
  // Playback speed of a looping clip, 0.25 .. 4 (2: an octave up); followed while it plays.
  float pitch = 1;
  // 0 is the most important, 256 the least: when voices run out, less important sounds
  // give way.
  int priority = 128;
  // 0: two-dimensional, heard the same wherever it is. Every sound is two-dimensional for
  // now (the game has no positioned sound); the value is kept for the content.
  float spatialBlend = 0;
  bool playOnEnable = true;  // with a clip set

  // Starts the clip from its beginning (again, if it was playing). A source that is not
  // active and enabled does not play, with a warning.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Started and not yet ended, stopped, paused or taken over by a more important sound.
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioVoice voice_;
};

}  // namespace platform
