#pragma once

#include <map>
#include <string>
#include <vector>

#include "helpers/RawPool.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Tolvane {

// Plays named sounds, each play on a two-dimensional audio source of its own taken from a
// per-name pool of child objects; a source goes back to its pool in the first frame after it
// has stopped. Any code finds the player by its object's name (FindInstance).
class EasySounds : public platform::Component {
 public:
  class AudioClipDefinition {
   public:
    std::string name;  // compared exactly
    platform::Asset<platform::AudioClip> clip;
    int priority = 128;
  };

  struct AudioClipPlaying {
    std::string name;  // the sound the source was taken under
    platform::Ref<platform::GameObject> sourceObject;
  };

  using SourcePool = RawPool<platform::Ref<platform::GameObject>>;

  std::vector<AudioClipDefinition> clipDefinitions;
  // Built from the definitions; a later definition of a name replaces the earlier one.
  std::map<std::string, SourcePool> pools;
  // Oldest first. Its storage is kept, so playing and taking back allocate nothing once the
  // most sounds that play at once have been seen.
  std::vector<AudioClipPlaying> playingInstances;

  void OnStart() override;
  void OnFrame() override;

  // Plays `name` at `volume` (0 to 1). Throws "No sound exists: <name>" when no definition
  // has that name, before anything is taken from a pool.
  platform::AudioSource& Play(const std::string& name, float volume = 1, bool loop = false);
  // Play with a volume drawn uniformly from minVol .. maxVol.
  platform::AudioSource& PlayRandomVolume(const std::string& name, float minVol, float maxVol,
                                          bool loop);
  // A new active child object with a source set up for `def` (not playing).
  platform::GameObject& CreateAudioSourceObject(const AudioClipDefinition& def);

  // The EasySounds on the active object `name`; throws "No EasySounds named <name>" or
  // "No EasySounds component on <name>".
  static EasySounds& FindInstance(const std::string& name);

 private:
  // The pools are built at start-up, or by the first Play when another component's start-up
  // plays a sound before this one has started.
  void EnsurePools();
  bool poolsBuilt_ = false;
};

}  // namespace Tolvane
