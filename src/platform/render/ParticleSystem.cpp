#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace platform {
namespace {

constexpr float kGravity = 9.81f;
// A cycle shorter than this would make a looping system spin through its bursts endlessly.
constexpr float kMinDuration = 0.05f;
// Emission owed within this much of a whole particle is paid now: a rate of 10 per second over
// sixty frames of 1/60 s must give 10, not 9 plus a rounding error.
constexpr double kEmissionSlack = 1e-4;

template <class System, class F>
void VisitDescendants(Transform& parent, F& f) {
  for (Transform* child : parent.children()) {
    GameObject& go = child->gameObject();
    if (!go.activeSelf()) continue;
    for (const auto& c : go.components())
      if (auto* ps = dynamic_cast<System*>(c.get()))
        if (ps->Object::IsAlive()) f(*ps);
    VisitDescendants<System>(*child, f);
  }
}

// Ages every particle by dt, drops the ones whose life is over and hands the others to
// `live`. Order does not matter to the renderer; removing by swap keeps the step linear.
template <class F>
void AgeAndKeep(std::vector<Particle>& particles, float dt, F&& live) {
  for (size_t i = 0; i < particles.size();) {
    Particle& p = particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles.back();
      particles.pop_back();
      continue;
    }
    live(p);
    ++i;
  }
}

int TakeWhole(double& owed) {
  const double whole = std::floor(owed + kEmissionSlack);
  owed -= whole;
  return static_cast<int>(whole);
}

}  // namespace

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
  f(*this);
  if (withChildren) VisitDescendants<ParticleSystem>(transform(), f);
}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) const {
  f(*this);
  if (withChildren) VisitDescendants<const ParticleSystem>(transform(), f);
}

// ---------------------------------------------------------------- playback

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::PlaySelf() {
  if (paused_) {
    paused_ = false;
    if (playing_) return;
  }
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  timeEmission_ = 0;
  distanceEmission_ = 0;
  lastWorldPosition_ = transform().position();
  following_ = true;
  particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForEach(withChildren, [clear](ParticleSystem& ps) {
    ps.emitting_ = false;
    ps.paused_ = false;
    ps.time_ = 0;
    if (clear) ps.particles_.clear();
    if (ps.particles_.empty()) ps.playing_ = false;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) {
    ps.particles_.clear();
    if (!ps.emitting_) ps.playing_ = false;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) {
    if (ps.playing_ || !ps.particles_.empty()) ps.paused_ = true;
  });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  bool alive = false;
  ForEach(withChildren, [&alive](const ParticleSystem& ps) {
    if ((ps.playing_ && ps.emitting_) || !ps.particles_.empty()) alive = true;
  });
  return alive;
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
  const glm::vec3 here = transform().position();
  EmitAlongPath(count, here, here, transform().localToWorldMatrix());
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (simulationSpace == ParticleSpace::World) return p.position;
  return transform().TransformPoint(p.position);
}

// ---------------------------------------------------------------- hooks

ParticleSystem::~ParticleSystem() {
  EnabledList<ParticleSystem>::Remove(enabledSlot_);
}

void ParticleSystem::OnCreate() {
  particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
}

void ParticleSystem::OnEnable() {
  EnabledList<ParticleSystem>::Add(this, enabledSlot_);
  lastWorldPosition_ = transform().position();
  following_ = true;
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  EnabledList<ParticleSystem>::Remove(enabledSlot_);
  // A pooled effect comes back fresh: nothing of its last use survives the deactivation.
  Stop(false, true);
}

void ParticleSystem::OnFrame() {
  // The engine running this hook; asking the object for it would read the object too.
  if (Engine* engine = Engine::Current())
    Simulate(engine->time().deltaTime, !engine->options().headless || motionWhenHeadless_);
}

// ---------------------------------------------------------------- simulation

void ParticleSystem::Simulate(float dt, bool motion) {
  if (paused_ || !(dt > 0)) return;
  const bool emits = playing_ && emitting_;
  // Nothing alive and nothing to give off (a dust trail on a car that does not slip): only
  // the clock runs.
  if (particles_.empty() && !(emits && emission.enabled)) {
    if (emits) CountEmission(dt, 0);
    if (playing_ && !emitting_) playing_ = false;
    following_ = false;
    return;
  }
  const bool byDistance = emits && emission.enabled && emission.rateOverDistance != 0;
  glm::vec3 here = lastWorldPosition_;
  if (motion || byDistance) {
    here = transform().position();
    if (!following_) lastWorldPosition_ = here;
  }
  const float distance = glm::distance(lastWorldPosition_, here);
  if (motion) {
    const glm::mat4 localToWorld = transform().localToWorldMatrix();
    MoveParticles(dt, localToWorld);
    if (emits) EmitAlongPath(CountEmission(dt, distance), lastWorldPosition_, here, localToWorld);
  } else {
    AgeParticles(dt);
    if (emits) EmitUnshown(CountEmission(dt, distance));
  }
  lastWorldPosition_ = here;
  following_ = motion || byDistance;
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

// A headless frame: particles age and die as drawn ones do, and that is all.
void ParticleSystem::AgeParticles(float dt) {
  AgeAndKeep(particles_, dt, [](Particle&) {});
}

void ParticleSystem::EmitUnshown(int count) {
  const size_t limit = static_cast<size_t>(std::max(maxParticles, 0));
  for (int i = 0; i < count && particles_.size() < limit; ++i) {
    Particle p;
    p.lifetime = startLifetime;
    p.color = startColor;
    p.startSize = startSize;
    p.size = sizeOverLifetime.enabled ? startSize * sizeOverLifetime.size.Evaluate(0) : startSize;
    particles_.push_back(p);
  }
}

void ParticleSystem::MoveParticles(float dt, const glm::mat4& localToWorld) {
  if (particles_.empty()) return;
  const glm::mat3 toWorld(localToWorld);
  glm::vec3 gravity(0, -kGravity * gravityModifier, 0);
  glm::vec3 extra = velocityOverLifetime.velocity;
  if (simulationSpace == ParticleSpace::Local) {
    const bool worldExtra =
        velocityOverLifetime.space == ParticleSpace::World && extra != glm::vec3(0);
    if ((gravity != glm::vec3(0) || worldExtra) && glm::determinant(toWorld) != 0) {
      const glm::mat3 toLocal = glm::inverse(toWorld);
      gravity = toLocal * gravity;
      if (worldExtra) extra = toLocal * extra;
    }
  } else if (velocityOverLifetime.space == ParticleSpace::Local) {
    extra = toWorld * extra;
  }

  AgeAndKeep(particles_, dt, [&](Particle& p) {
    p.velocity += gravity * dt;
    p.position += (p.velocity + extra) * dt;
    p.size = sizeOverLifetime.enabled
                 ? p.startSize * sizeOverLifetime.size.Evaluate(p.age / p.lifetime)
                 : p.startSize;
  });
}

int ParticleSystem::CountEmission(float dt, float distance) {
  const float cycle = std::max(duration, kMinDuration);
  double emitTime = dt;
  int bursts = 0;
  if (looping) {
    double t = time_;
    double left = dt;
    while (left > 0) {
      const double untilEnd = cycle - t;
      if (left < untilEnd) {
        bursts += CountBursts(static_cast<float>(t), static_cast<float>(t + left));
        t += left;
        break;
      }
      bursts += CountBursts(static_cast<float>(t), cycle);
      left -= untilEnd;
      t = 0;
    }
    time_ = static_cast<float>(t);
  } else {
    const float end = std::min(time_ + dt, cycle);
    emitTime = std::max(0.0f, end - time_);
    bursts = CountBursts(time_, end);
    time_ = end;
    if (end >= cycle) emitting_ = false;
  }

  if (!emission.enabled) return 0;
  timeEmission_ += static_cast<double>(emission.rateOverTime) * emitTime;
  distanceEmission_ += static_cast<double>(emission.rateOverDistance) * distance;
  return TakeWhole(timeEmission_) + TakeWhole(distanceEmission_) + bursts;
}

int ParticleSystem::CountBursts(float from, float to) const {
  int count = 0;
  for (const ParticleBurst& b : emission.bursts)
    if (b.time >= from && b.time < to) count += std::max(b.count, 0);
  return count;
}

void ParticleSystem::EmitAlongPath(int count, const glm::vec3& from, const glm::vec3& to,
                                   const glm::mat4& localToWorld) {
  for (int i = 0; i < count; ++i) {
    if (particles_.size() >= static_cast<size_t>(std::max(maxParticles, 0))) return;
    // Particles owed for a step start spread over the path the system took during it, so a
    // fast trail is a line and not a row of clumps.
    const float along = static_cast<float>(i + 1) / static_cast<float>(count);
    EmitOne(from + (to - from) * along, localToWorld);
  }
}

void ParticleSystem::EmitOne(const glm::vec3& origin, const glm::mat4& localToWorld) {
  // Uniform over the spherical cap within `angle` of +z: cos of the polar angle is uniform.
  const float cosMax = std::cos(glm::radians(std::clamp(shape.angle, 0.0f, 180.0f)));
  const float cosPolar = 1.0f - Random::Value() * (1.0f - cosMax);
  const float azimuth = Random::Value() * glm::two_pi<float>();
  const float sinPolar = std::sqrt(std::max(0.0f, 1.0f - cosPolar * cosPolar));
  const glm::vec3 dir(sinPolar * std::cos(azimuth), sinPolar * std::sin(azimuth), cosPolar);
  const float distance = Random::Value() * shape.radius;

  Particle p;
  p.lifetime = startLifetime;
  p.color = startColor;
  if (simulationSpace == ParticleSpace::World) {
    const glm::mat3 toWorld(localToWorld);
    p.position = origin + toWorld * (dir * distance);
    p.velocity = toWorld * (dir * startSpeed);
    p.startSize = startSize * std::cbrt(std::abs(glm::determinant(toWorld)));
  } else {
    p.position = dir * distance;
    p.velocity = dir * startSpeed;
    p.startSize = startSize;
  }
  p.size = sizeOverLifetime.enabled ? p.startSize * sizeOverLifetime.size.Evaluate(0) : p.startSize;
  particles_.push_back(p);
}

}  // namespace platform
