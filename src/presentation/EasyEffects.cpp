#include "presentation/EasyEffects.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "platform/content/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace Tolvane {
namespace {

using platform::GameObject;
using platform::ParticleSystem;
using platform::Ref;

// Uniform over the sphere's surface: the height is uniform in -1 .. 1 (Archimedes), the
// angle around the vertical uniform in a full turn. The height is drawn first.
glm::vec3 RandomUnitVector() {
  const float y = platform::Random::Range(-1.0f, 1.0f);
  const float angle = platform::Random::Value() * glm::two_pi<float>();
  const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
  return {ring * std::cos(angle), y, ring * std::sin(angle)};
}

// A looping system anywhere in what plays (the root and its active children) keeps the
// effect alive for ever.
bool Loops(const GameObject& go) {
  for (const ParticleSystem* system : go.GetComponents<ParticleSystem>())
    if (system->looping) return true;
  for (const platform::Transform* child : go.transform().children())
    if (child->gameObject().activeSelf() && Loops(child->gameObject())) return true;
  return false;
}

std::runtime_error NoParticleSystem(const std::string& name) {
  return std::runtime_error("No particle system in $" + name);
}

}  // namespace

void EasyEffects::OnStart() {
  runningInstances.clear();
  pools.clear();
  for (const ParticleSystemDefinition& definition : definitions) AddPool(definition);
}

void EasyEffects::AddPool(const ParticleSystemDefinition& definition) {
  const GameObject* root = definition.particleSystem.get();
  const ParticleSystem* system = root ? root->GetComponent<ParticleSystem>() : nullptr;
  if (!system) throw NoParticleSystem(definition.name);
  if (Loops(*root)) {
    platform::Log::Warning("Particle system " + definition.name +
                           " is looping, it will never return to EasyEffects pool");
  }
  if (pools.count(definition.name))
    throw std::invalid_argument("Duplicate particle system pool named " + definition.name);

  // The factory keeps its own handle on the template: a prefab stays loaded as long as the
  // pool can still need a copy, and a scene template that was destroyed is reported.
  platform::ObjectTemplate source = definition.particleSystem;
  std::string name = definition.name;
  auto makeCopy = [source, name]() -> Ref<GameObject> {
    const GameObject* original = source.get();
    if (!original) throw std::runtime_error("The template of effect " + name + " is gone");
    return Ref<GameObject>(platform::Instantiate(*original));
  };
  auto deactivate = [](Ref<GameObject>& copy) {
    if (GameObject* go = copy.get()) go->SetActive(false);
  };
  pools.try_emplace(definition.name, std::move(makeCopy), std::move(deactivate), 0);
}

const platform::ObjectTemplate& EasyEffects::GetEffectTemplate(const std::string& name) const {
  for (const ParticleSystemDefinition& definition : definitions)
    if (definition.name == name) return definition.particleSystem;
  throw std::runtime_error("No particle system definition " + name);
}

GameObject& EasyEffects::GetInstance(const std::string& name) {
  return TakeFrom(PoolNamed(name).second);
}

std::pair<const std::string, EasyEffects::Pool>& EasyEffects::PoolNamed(const std::string& name) {
  auto it = pools.find(name);
  if (it == pools.end()) throw std::runtime_error("No particle system pool named " + name);
  return *it;
}

GameObject& EasyEffects::TakeFrom(Pool& pool) {
  // A held copy can have been destroyed with its parent meanwhile; an empty pool makes a
  // new copy, so this ends.
  for (;;) {
    Ref<GameObject> copy = pool.Pop();
    if (GameObject* go = copy.get()) return *go;
  }
}

ParticleSystem& EasyEffects::Spawn(const std::string& name, const glm::vec3& pos,
                                   const glm::quat& rotation) {
  GetEffectTemplate(name);
  auto& [poolName, pool] = PoolNamed(name);
  GameObject& copy = TakeFrom(pool);
  ParticleSystem* system = copy.GetComponent<ParticleSystem>();
  if (!system) {
    // Put it back rather than lose it; the pool still owns it.
    pool.Push(Ref<GameObject>(copy));
    throw NoParticleSystem(name);
  }

  copy.transform().SetParent(&transform(), true);
  copy.transform().SetPositionAndRotation(pos, rotation);
  copy.SetActive(true);
  // A fresh copy is made active and may already play where the template stood; start over
  // here so that its cycle and its emission along the way begin at `pos`.
  system->Stop(true, true);
  system->Play(true);
  runningInstances.push_back(
      {Ref<GameObject>(copy), &poolName, Ref<ParticleSystem>(system), &pool});
  return *system;
}

ParticleSystem& EasyEffects::SpawnInSphere(const std::string& name, const glm::vec3& center,
                                           float radius, const glm::quat& rotation) {
  const glm::vec3 direction = RandomUnitVector();
  const float factor = platform::Random::Value();
  return Spawn(name, center + direction * factor * radius, rotation);
}

ParticleSystem& EasyEffects::SpawnOnSphere(const std::string& name, const glm::vec3& center,
                                           float radius, const glm::quat& rotation) {
  return Spawn(name, center + RandomUnitVector() * radius, rotation);
}

ParticleSystem& EasyEffects::SpawnInBox(const std::string& name, const platform::Bounds& bounds,
                                        const glm::quat& rotation) {
  const glm::vec3& e = bounds.extents;
  // One draw per statement: the order x, y, z is part of what a seeded run repeats.
  const float x = platform::Random::Range(-e.x, e.x);
  const float y = platform::Random::Range(-e.y, e.y);
  const float z = platform::Random::Range(-e.z, e.z);
  return Spawn(name, bounds.center + glm::vec3(x, y, z), rotation);
}

void EasyEffects::OnFrame() {
  // The finished copies come out first, the others keeping their order, and go back to their
  // pools after: deactivating a copy runs hooks, which may spawn again.
  returning_.clear();
  size_t kept = 0;
  for (RunningPS& running : runningInstances) {
    // Destroyed while playing (with a parent, by a tool): nothing to take back.
    if (!running.ps) continue;
    const ParticleSystem* system = running.system.get();
    if (system && system->IsAlive(true)) {
      runningInstances[kept++] = running;
      continue;
    }
    returning_.emplace_back(running.ps, running.pool);
  }
  runningInstances.resize(kept);
  for (auto& [copy, pool] : returning_) pool->Push(copy);
  returning_.clear();
}

void EasyEffects::Reserve(int copies) {
  for (auto& [name, pool] : pools) pool.Reserve(static_cast<size_t>(std::max(copies, 0)));
}

EasyEffects& EasyEffects::FindInstance(const std::string& name) {
  platform::Engine* engine = platform::Engine::Current();
  GameObject* go = engine ? engine->scenes().FindObject(name) : nullptr;
  if (!go) throw std::runtime_error("No EasyEffects named " + name);
  EasyEffects* effects = go->GetComponent<EasyEffects>();
  if (!effects) throw std::runtime_error("No EasyEffects component on " + name);
  return *effects;
}

}  // namespace Tolvane
