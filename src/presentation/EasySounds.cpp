/*
 * Runs each named sound on a pooled child object. Play draws an object from the pool of that name,
 * sets up its AudioSource and records it in the running list; OnFrame later walks that list and
 * pushes back the objects whose source has stopped. The name stored with each entry is what leads
 * it home to the right pool. Both OnStart and Play go through EnsurePools, so it does not matter
 * which of them comes first.
 */
#include "presentation/EasySounds.h"

#include <stdexcept>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace Tolvane {

using platform::AudioSource;
using platform::GameObject;
using platform::Ref;

void EasySounds::OnStart() {
  EnsurePools();
}

void EasySounds::EnsurePools() {
  if (poolsBuilt_) return;
  // Set before the work, so a nested or later call returns at once instead of clearing pools
  // already in use.
  poolsBuilt_ = true;
  pools.clear();
  playingInstances.clear();
  for (const AudioClipDefinition& def : clipDefinitions) {
    // The maker holds its own copy of the definition, so editing clipDefinitions afterwards does
    // not change what this pool makes.
    SourcePool pool([this, def] { return Ref<GameObject>(CreateAudioSourceObject(def)); },
                    [](Ref<GameObject>& object) {
                      if (GameObject* go = object.get()) go->SetActive(false);
                    },
                    0);
    pools.insert_or_assign(def.name, std::move(pool));
  }
}

GameObject& EasySounds::CreateAudioSourceObject(const AudioClipDefinition& def) {
  GameObject& object =
      gameObject().engine()->CreateObject("Sound " + def.name, gameObject().scene());
  object.transform().SetParent(&transform(), true);
  AudioSource& source = object.AddComponent<AudioSource>();
  source.priority = def.priority;
  source.spatialBlend = 0;
  // Play activates the object before it sets volume and loop, so activation itself must not start
  // the clip.
  source.playOnEnable = false;
  source.loop = false;
  source.clip = def.clip;
  source.volume = 1;
  return object;
}

AudioSource& EasySounds::Play(const std::string& name, float volume, bool loop) {
  EnsurePools();
  auto found = pools.find(name);
  if (found == pools.end()) throw std::runtime_error("No sound exists: " + name);
  // A source object destroyed behind the pool's back is dropped and replaced.
  Ref<GameObject> object;
  while (!object) object = found->second.Pop();
  object->SetActive(true);
  AudioSource* source = object->GetComponent<AudioSource>();
  if (!source) {
    // Broken from outside; it leaves the pool for good rather than failing every play.
    object->SetActive(false);
    throw std::runtime_error("missing component \"AudioSource\" on \"" + object->name() + "\"");
  }
  // A reused source still has the settings of its previous play, so both are written every time.
  source->volume = volume;
  source->loop = loop;
  source->Play();
  playingInstances.push_back({name, object});
  return *source;
}

AudioSource& EasySounds::PlayRandomVolume(const std::string& name, float minVol, float maxVol,
                                          bool loop) {
  return Play(name, platform::Random::Range(minVol, maxVol), loop);
}

void EasySounds::OnFrame() {
  // By index, the ones still playing moved down in order: giving a source back deactivates
  // it, and its hooks may play another sound, which joins at the end and is seen here too.
  size_t kept = 0;
  for (size_t i = 0; i < playingInstances.size(); ++i) {
    GameObject* object = playingInstances[i].sourceObject.get();
    AudioSource* source = object ? object->GetComponent<AudioSource>() : nullptr;
    if (source && source->isPlaying()) {
      // With A stopped, B playing and C stopped, A is pushed, B swaps into slot 0, C is pushed,
      // and the resize to 1 leaves only B.
      if (kept != i) std::swap(playingInstances[kept], playingInstances[i]);
      ++kept;
      continue;
    }
    auto pool = pools.find(playingInstances[i].name);
    if (object && pool != pools.end()) pool->second.Push(playingInstances[i].sourceObject);
  }
  playingInstances.resize(kept);
}

EasySounds& EasySounds::FindInstance(const std::string& name) {
  GameObject* object = platform::Engine::Get().scenes().FindObject(name);
  if (!object) throw std::runtime_error("No EasySounds named " + name);
  EasySounds* sounds = object->GetComponent<EasySounds>();
  if (!sounds) throw std::runtime_error("No EasySounds component on " + name);
  return *sounds;
}

}  // namespace Tolvane
