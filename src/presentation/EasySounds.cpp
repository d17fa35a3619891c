#include "presentation/EasySounds.h"

#include <iterator>
#include <stdexcept>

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
  poolsBuilt_ = true;
  pools.clear();
  playingInstances.clear();
  for (const AudioClipDefinition& def : clipDefinitions) {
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
  for (auto it = playingInstances.begin(); it != playingInstances.end();) {
    auto next = std::next(it);
    GameObject* object = it->sourceObject.get();
    AudioSource* source = object ? object->GetComponent<AudioSource>() : nullptr;
    if (!source || !source->isPlaying()) {
      auto pool = pools.find(it->name);
      if (object && pool != pools.end()) pool->second.Push(it->sourceObject);
      playingInstances.erase(it);
    }
    it = next;
  }
}

EasySounds& EasySounds::FindInstance(const std::string& name) {
  GameObject* object = platform::Engine::Get().scenes().FindObject(name);
  if (!object) throw std::runtime_error("No EasySounds named " + name);
  EasySounds* sounds = object->GetComponent<EasySounds>();
  if (!sounds) throw std::runtime_error("No EasySounds component on " + name);
  return *sounds;
}

}  // namespace Tolvane
