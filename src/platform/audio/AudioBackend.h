#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"

namespace platform {

// What plays the sound: a fixed set of voices, each playing one clip at a time. The audio
// system decides which voice a source gets (and which one a more important sound takes
// over), so backends only do what they are told, voice by voice. Volumes are final (the
// source's volume times the master volume), 0 to 1.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual const char* name() const = 0;
  virtual int voiceCount() const = 0;

  // Starts `clip` on `voice` from its beginning, replacing whatever the voice played.
  virtual void Play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume,
                    bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  // Playback speed of a looping sound (1: as recorded, 2: an octave up), 0.25 .. 4; a sound
  // that plays once keeps its pitch.
  virtual void SetPitch(int voice, float pitch) = 0;
  // Whether the voice still holds a sound that has not ended: playing or paused.
  virtual bool IsBusy(int voice) const = 0;
};

}  // namespace platform
