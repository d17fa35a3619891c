#pragma once

namespace platform {

// Registers the audio components with content: "AudioSource" (clip, volume, loop, priority,
// spatialBlend, playOnEnable). Clips are WAV files named by their path under content/.
void RegisterAudioComponents();

}  // namespace platform
