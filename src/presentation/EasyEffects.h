#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "helpers/RawPool.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/MathUtil.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/ParticleSystemDefinition.h"

namespace Tolvane {

// Plays short named particle effects at a point of the world and takes each copy back once
// its particles have died out. One pool of ready copies per effect name, so after an
// effect's first use nothing is created or destroyed while a level is played; a pool grows
// to the largest number of its effect playing at once. A playing copy is a child of this
// object; a looping effect plays on and never comes back.
class EasyEffects : public platform::Component {
 public:
  using Pool = RawPool<platform::Ref<platform::GameObject>>;
  // A copy that is playing, and the pool it was taken from.
  struct RunningPS {
    platform::Ref<platform::GameObject> ps;
    // The name it was taken under: the key of its pool in `pools`.
    const std::string* name = nullptr;
    // The copy's root system, looked up once at spawn instead of every frame.
    platform::Ref<platform::ParticleSystem> system;
    Pool* pool = nullptr;
  };

  std::vector<ParticleSystemDefinition> definitions;
  // Oldest first. Its storage, like the pools', is kept: once the most effects that play at
  // once have been seen, spawning and taking back allocate nothing.
  std::vector<RunningPS> runningInstances;
  std::unordered_map<std::string, Pool> pools;

  // Builds one pool per definition, in list order. Throws on a template without a particle
  // system on its root or on a name used twice; the definitions after it get no pool.
  void OnStart() override;
  // Gives every copy whose particles have died out back to its pool.
  void OnFrame() override;
  // Has the pool of every effect hold at least `copies` copies, so that a level that plays
  // many effects at once makes none while it runs.
  void Reserve(int copies);

  platform::ParticleSystem& Spawn(const std::string& name, const glm::vec3& pos,
                                  const glm::quat& rotation = glm::quat(1, 0, 0, 0));
  // At center + u * f * radius: u a random unit vector, f random in [0, 1].
  platform::ParticleSystem& SpawnInSphere(const std::string& name, const glm::vec3& center,
                                          float radius,
                                          const glm::quat& rotation = glm::quat(1, 0, 0, 0));
  // At center + u * radius: u a random unit vector.
  platform::ParticleSystem& SpawnOnSphere(const std::string& name, const glm::vec3& center,
                                          float radius,
                                          const glm::quat& rotation = glm::quat(1, 0, 0, 0));
  // At a uniformly random point of the box (x, then y, then z drawn).
  platform::ParticleSystem& SpawnInBox(const std::string& name, const platform::Bounds& bounds,
                                       const glm::quat& rotation = glm::quat(1, 0, 0, 0));

  // The template of the first definition named `name`; throws when there is none.
  const platform::ObjectTemplate& GetEffectTemplate(const std::string& name) const;
  // A copy from the pool of `name` (a new one when the pool is empty); throws when there is
  // no such pool.
  platform::GameObject& GetInstance(const std::string& name);

  // The EasyEffects on the active scene object `name`; throws when there is no such object
  // or it has none.
  static EasyEffects& FindInstance(const std::string& name);

 private:
  void AddPool(const ParticleSystemDefinition& definition);
  // The pool of that name, with its key; throws when there is none.
  std::pair<const std::string, Pool>& PoolNamed(const std::string& name);
  // A live copy from the pool, made when the pool holds none.
  platform::GameObject& TakeFrom(Pool& pool);

  // The copies being given back by OnFrame, and their pools.
  std::vector<std::pair<platform::Ref<platform::GameObject>, Pool*>> returning_;
};

}  // namespace Tolvane
