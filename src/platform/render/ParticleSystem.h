#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/math/Curve.h"
#include "platform/render/EnabledList.h"

namespace platform {

class GameObject;

enum class ParticleSpace { Local, World };

// One live particle. Position and velocity are in the system's simulation space: the frame of
// the system's transform (scale included) for Local, the world for World.
struct Particle {
  glm::vec3 position{0};
  glm::vec3 velocity{
      0};  // own velocity (start speed and gravity); velocity over lifetime adds to it
  float age = 0;
  float lifetime = 1;
  float startSize = 1;
  float size = 1;
  glm::vec4 color{1};
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle of the system's duration
  int count = 0;
};

struct ParticleEmission {
  bool enabled = true;
  float rateOverTime = 10;     // particles per second
  float rateOverDistance = 0;  // particles per world unit the system's transform travels
  std::vector<ParticleBurst> bursts;
};

// Where particles start and which way they fly. Each particle picks a direction within
// `angle` degrees of the system's forward (+z) axis (0: a straight jet, 180: every direction,
// a sphere) and starts at a random distance up to `radius` along that direction, so that a
// cone or a ball of particles flies outward from the system's origin.
struct ParticleShape {
  float angle = 25;
  float radius = 1;
};

// A velocity added to every particle's own for as long as it lives (streaks that run past the
// camera, wind). It moves particles without accelerating them.
struct ParticleVelocityOverLifetime {
  glm::vec3 velocity{0};
  ParticleSpace space = ParticleSpace::Local;
};

// Size = start size x size(age / lifetime) while enabled.
struct ParticleSizeOverLifetime {
  bool enabled = false;
  Curve size = Curve::Linear(0, 1, 1, 1);
};

// A simulated particle system. It emits and moves particles every frame by the scaled frame
// time and keeps them in a plain array that a renderer draws; it draws nothing itself.
//
// Playback: Play starts a cycle of `duration` seconds in which rate over time, rate over
// distance and bursts emit; a looping system starts the next cycle at once, a one-shot one
// stops emitting at the end of its cycle. Stop ends the emission and lets the live particles
// die out (or removes them with `clear`); the system stays playing until the last one has
// died. Deactivating the object stops and clears it; activating it plays it again when
// `playOnAwake` is set. The "withChildren" forms also act on the systems of the active
// descendant objects.
//
// Random choices come from platform::Random, so a seeded run repeats exactly. The particle
// array is reserved to `maxParticles`, so a warmed-up system allocates nothing per frame.
//
// What costs nothing: a system with no live particles and nothing to emit only keeps its
// clock; it stops following its transform, and when it emits again rate over distance counts
// from where it is then. Particles only show, and a headless engine draws nothing: there a
// system keeps its clock and its particles' count and ages (what playback, IsAlive and the
// effects that wait for them go by) but not where they are, how they change or which way
// they fly (it draws no random numbers), and follows its transform only to emit by distance.
// A test of the motion asks for it with SetMotionWhenHeadless.
class ParticleSystem : public Component {
  // What every frame reads comes first, with the fields below up to `emission`: a crowd of
  // idle trails then costs a frame two lines each.
  std::vector<Particle> particles_;
  float time_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  bool following_ = false;  // lastWorldPosition_ is last frame's place

 public:
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  ParticleEmission emission;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  glm::vec4 startColor{1};
  float gravityModifier = 0;  // times a gravity of 9.81 downward, in world space
  ParticleSpace simulationSpace = ParticleSpace::Local;
  int maxParticles = 1000;
  ParticleShape shape;
  ParticleVelocityOverLifetime velocityOverLifetime;
  ParticleSizeOverLifetime sizeOverLifetime;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, bool clear = false);
  // Removes the live particles; emission goes on as it was.
  void Clear(bool withChildren = true);
  // Freezes the simulation; Play resumes it where it was.
  void Pause(bool withChildren = true);
  // Emits `count` particles at once, playing or not; they live out their lifetimes.
  void Emit(int count);

  // Still emitting, or particles still alive, here (and in the children). This hides
  // Object::IsAlive; the object's own liveness is still there through Ref and IsLive.
  bool IsAlive(bool withChildren = true) const;

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && emitting_ && !paused_; }
  size_t particleCount() const { return particles_.size(); }
  // Seconds into the current cycle.
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }
  // A particle's position in the world, whatever the simulation space.
  glm::vec3 WorldPosition(const Particle& p) const;

  // Every enabled system on an active object, in no particular order (what a renderer draws).
  static const std::vector<ParticleSystem*>& Enabled() {
    return EnabledList<ParticleSystem>::items();
  }

  // Whether systems in a headless engine move and shape their particles as when drawn.
  static void SetMotionWhenHeadless(bool on) { motionWhenHeadless_ = on; }
  static bool motionWhenHeadless() { return motionWhenHeadless_; }

  ~ParticleSystem() override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  template <class F>
  void ForEach(bool withChildren, F&& f);
  template <class F>
  void ForEach(bool withChildren, F&& f) const;

  void PlaySelf();
  void Simulate(float dt, bool motion);
  void MoveParticles(float dt, const glm::mat4& localToWorld);
  void AgeParticles(float dt);
  void EmitUnshown(int count);
  int CountEmission(float dt, float distance);
  int CountBursts(float from, float to) const;
  void EmitAlongPath(int count, const glm::vec3& from, const glm::vec3& to,
                     const glm::mat4& localToWorld);
  void EmitOne(const glm::vec3& origin, const glm::mat4& localToWorld);

  friend class EnabledList<ParticleSystem>;
  size_t enabledSlot_ = EnabledList<ParticleSystem>::kNotListed;
  glm::vec3 lastWorldPosition_{0};
  double timeEmission_ = 0;      // fraction of a particle owed by rate over time
  double distanceEmission_ = 0;  // fraction of a particle owed by rate over distance
  inline static bool motionWhenHeadless_ = false;
};

// Object liveness for particle systems (IsAlive above means something else for them).
inline bool IsLive(const ParticleSystem* p) {
  return p && p->Object::IsAlive();
}

}  // namespace platform
