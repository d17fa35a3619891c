/*
 * Ties the field names used in content to the members of AudioSource, with number ranges for some.
 */
#include "platform/audio/AudioRegistration.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"

namespace platform {

void RegisterAudioComponents() {
  // The pitch bounds equal the range AudioSystem clamps to when it starts or updates a sound.
  RegisterComponent<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume, 0, 1)
      .Field("loop", &AudioSource::loop)
      .Field("pitch", &AudioSource::pitch, 0.25, 4)
      .Field("priority", &AudioSource::priority, 0, 256)
      .Field("spatialBlend", &AudioSource::spatialBlend, 0, 1)
      .Field("playOnEnable", &AudioSource::playOnEnable);
}

}  // namespace platform
