#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/ParticleSystemDefinition.h"

namespace effectstest {

// A prefab template of a one-shot effect: a burst of three still particles that live
// `lifetime` seconds, so a copy dies a known few frames after it is played.
inline platform::ObjectTemplate OneShot(const std::string& name, float lifetime = 0.05f,
                                        bool looping = false) {
  auto root = platform::GameObject::CreateDetached(name);
  auto& ps = root->AddComponent<platform::ParticleSystem>();
  ps.looping = looping;
  ps.playOnAwake = false;
  ps.duration = 0.02f;
  ps.startLifetime = lifetime;
  ps.startSpeed = 0;
  ps.maxParticles = 8;
  ps.emission.rateOverTime = 0;
  ps.emission.bursts = {{0, 3}};
  std::shared_ptr<const platform::GameObject> shared = std::move(root);
  return platform::ObjectTemplate(platform::Asset<platform::GameObject>(shared, name));
}

inline Tolvane::ParticleSystemDefinition Definition(const std::string& name,
                                                    platform::ObjectTemplate t) {
  Tolvane::ParticleSystemDefinition d;
  d.particleSystem = std::move(t);
  d.name = name;
  return d;
}

// The seven effects the game plays, as one-shot templates.
inline std::vector<Tolvane::ParticleSystemDefinition> GameDefinitions() {
  std::vector<Tolvane::ParticleSystemDefinition> out;
  for (const char* name :
       {"spawn-1", "spawn-2", "explosion-1", "explosion-2", "dust-1", "sparks-1", "money-1"})
    out.push_back(Definition(name, OneShot(name)));
  return out;
}

}  // namespace effectstest
