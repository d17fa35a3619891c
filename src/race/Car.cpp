#include "race/Car.h"

#include <algorithm>
#include <cmath>

#include "helpers/Maths.h"
#include "helpers/SceneObjectPool.h"
#include "helpers/SceneTools.h"
#include "messaging/MultiplyTrigger.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/BreakablePiece.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "race/IPickup.h"

using GameMessages::CarDestroyed;
using platform::Layers;

namespace {

float LevelTime() {
  return platform::Engine::Get().time().timeSinceLevelLoad;
}

bool IsBreakable(const platform::GameObject& go) {
  return go.GetComponent<platform::BreakablePiece>() != nullptr;
}

// atan(a) for a in 0 .. 1: a minimax polynomial in a^2, within 1.1e-7 of it in float.
float AtanUnit(float a) {
  const float s = a * a;
  float p = -4.057343118e-03f;
  p = p * s + 2.187336609e-02f;
  p = p * s - 5.592793599e-02f;
  p = p * s + 9.643389285e-02f;
  p = p * s - 1.390911639e-01f;
  p = p * s + 1.994666755e-01f;
  p = p * s - 3.332987130e-01f;
  p = p * s + 9.999993443e-01f;
  return p * a;
}

// The angle of (x, y), in -pi .. pi, from AtanUnit of the smaller over the larger part.
float Atan2(float y, float x) {
  const float ax = std::abs(x);
  const float ay = std::abs(y);
  const float big = std::max(ax, ay);
  if (!(big > 0)) return 0;
  float r = AtanUnit(std::min(ax, ay) / big);
  if (ay > ax) r = 1.5707963268f - r;
  if (x < 0) r = 3.1415926536f - r;
  return y < 0 ? -r : r;
}

// How far, in radians the short way round, the car must turn about the vertical to face
// `heading` (sin and cos of a yaw): the angle between it and the car's forward axis on the
// ground, from their cross and dot products. Pointing straight up or down, the car goes by
// its right axis instead.
float HeadingError(const glm::quat& rotation, const glm::vec2& heading) {
  const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
  float sinYaw = forward.x;
  float cosYaw = forward.z;
  if (!(std::abs(forward.y) < 0.9999995f)) {
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    sinYaw = -right.z;
    cosYaw = right.x;
  }
  return Atan2(heading.x * cosYaw - heading.y * sinYaw, heading.y * cosYaw + heading.x * sinYaw);
}

}  // namespace

platform::Rigidbody& Car::body() const {
  if (!body_) throw std::runtime_error("missing Rigidbody on car \"" + gameObject().name() + "\"");
  return *body_;
}

void Car::OnCreate() {
  MediatorKinetra::OnCreate();
  body_ = gameObject().GetComponent<platform::Rigidbody>();
  // The copy a loss keeps of the material then reuses this one's storage: a crowd losing
  // cars allocates nothing for it. Only a loss reads it.
  if (const auto* collider = gameObject().GetComponent<platform::Collider>())
    originalMaterial = collider->material;
}

bool Car::FacingUp() const {
  return FacingUp(transform().rotation());
}

bool Car::FacingUp(const glm::quat& rotation) {
  return glm::dot(rotation * glm::vec3(0, 1, 0), platform::kWorldUp) > 0;
}

void Car::OnEnable() {
  lastSpawnTime = LevelTime() + 0.5f;
  secondsOffTrack = 0;
  trailsWritten_ = false;
  FindWheels();
  FindTrails();
}

// A pooled car comes back with the same model: its wheels are looked up the first time, and
// again only if one of them has gone.
void Car::FindWheels() {
  const bool found = !wheels.empty() && std::all_of(wheelObjects_.begin(), wheelObjects_.end(),
                                                    [](const auto& w) { return w.get(); });
  if (found) return;
  wheels.clear();
  platform::Transform* wheelRoot = SceneTools::FindRecursive(transform(), "Wheels");
  if (wheelRoot) {
    for (platform::Transform* child : wheelRoot->children())
      wheels[child->gameObject().name()] = &child->gameObject();
  }
  const char* names[] = {"FL", "FR", "BL", "BR"};
  for (size_t k = 0; k < wheelObjects_.size(); ++k) {
    auto it = wheels.find(names[k]);
    wheelObjects_[k] = it == wheels.end() ? nullptr : it->second;
  }
}

void Car::FindTrails() {
  platform::Transform* trails = transform().Find("DustTrails");
  if (!trails) {
    dustTrails.clear();
    return;
  }
  trails->gameObject().SetActive(true);
  const bool found = !dustTrails.empty() && std::all_of(dustTrails.begin(), dustTrails.end(),
                                                        [](const auto& t) { return t.get(); });
  if (found) return;
  dustTrails.clear();
  for (platform::ParticleSystem* ps :
       trails->gameObject().GetComponentsInChildren<platform::ParticleSystem>())
    dustTrails.emplace_back(ps);
}

void Car::OnFrame() {
  platform::Engine& engine = platform::Engine::Get();
  // Headless, nothing here shows: a crowd of cars then costs the frame nothing.
  if (engine.options().headless) {
    engine.StopFrameHook(*this);
    return;
  }
  if (!leftPhysicsWorld_) UpdateWheels();
}

void Car::UpdateCar() {
  StepInput input;
  input.dt = platform::Engine::Get().time().fixedDeltaTime;
  input.position = transform().position();
  UpdateCar(input);
}

void Car::UpdateCar(const StepInput& input) {
  // The pose is read once per step: every check below works on the same one.
  const glm::quat rotation = transform().rotation();
  const bool upright = FacingUp(rotation);
  AddForces(input, rotation, upright);
  if (!destroyed) SetTrailsStateFromSlip(slip, trackContacts > 0 && upright);
  RunLossChecks(input, upright);
}

void Car::AddForces(const StepInput& input, const glm::quat& rotation, bool upright) {
  platform::Rigidbody& rb = body();
  const float dt = input.dt;
  const glm::vec3 velocity = rb.velocity();
  const bool touching = trackContacts > 0 && upright;

  glm::vec3 force(0);
  const float u = velocityPid.Update(targetVelocity - glm::length(velocity), dt);
  if (running && touching) force += u * (rotation * glm::vec3(0, 0, 1));
  const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
  slip = right * glm::dot(velocity, right);
  if (touching) force -= slip * antiSlipCoeff;
  rb.AddForce(force, platform::ForceMode::Force);

  currentPelotonPosition += (pelotonPosition - currentPelotonPosition) * 0.01f;

  if (!directionHistory || directionHistory->empty())
    throw std::runtime_error("car \"" + gameObject().name() + "\" has no heading history");
  const std::vector<float>& history = *directionHistory;
  const int n = static_cast<int>(history.size());
  int i = n - static_cast<int>(std::floor(currentPelotonPosition * static_cast<float>(n))) - 1;
  if (i < 0) i = 0;  // a place of 1 or more takes the oldest heading
  const size_t entry = static_cast<size_t>(i);
  const glm::vec2 heading = input.headings && input.headings->size() == history.size()
                                ? (*input.headings)[entry]
                                : glm::vec2(std::sin(history[entry]), std::cos(history[entry]));

  const float err = HeadingError(rotation, heading);
  const float torque = directionPid.Update(err, dt);
  lastDirError = err;
  // A torque about the car's own up axis, in world terms from the pose read this step.
  if (touching) rb.AddTorque(rotation * glm::vec3(0, torque, 0), platform::ForceMode::Impulse);
}

void Car::SetTrailsStateFromSlip(const glm::vec3& s, bool grounded) {
  const float amount = glm::length(s);
  const bool on = amount > 0.3f * targetVelocity && grounded;
  const float rate = Maths::Map(0, 0.3f * targetVelocity, 0, 2, amount);
  // The rate matters only while a trail emits: the trails hear of it when they are on or
  // switch, and a trail that stays off is left alone, step after step.
  if (trailsWritten_ && on == trailsOn_ && (!on || rate == trailsRate_)) return;
  trailsWritten_ = true;
  trailsOn_ = on;
  trailsRate_ = rate;
  for (auto& trail : dustTrails) {
    platform::ParticleSystem* ps = trail.get();
    if (!ps) continue;
    ps->emission.rateOverDistance = rate;
    ps->emission.enabled = on;
  }
}

void Car::UpdateWheels() {
  const float speed = glm::length(body().velocity());
  const float steer =
      Maths::Map(0, 0.01f, 0, 30, std::abs(lastDirError)) * platform::Sign(lastDirError);
  const float spin = Maths::Map(0, targetVelocity, 0, 785.3982f, speed) * LevelTime();
  const char* names[] = {"FL", "FR", "BL", "BR"};
  for (size_t k = 0; k < wheelObjects_.size(); ++k) {
    platform::GameObject* wheel = wheelObjects_[k].get();
    if (!wheel)
      throw std::runtime_error(std::string("missing wheel \"") + names[k] + "\" on car \"" +
                               gameObject().name() + "\"");
    wheel->transform().SetLocalEulerAngles({spin, k < 2 ? steer : 0.0f, 0});
  }
}

void Car::RunLossChecks(const StepInput& input, bool upright) {
  // Without this clock a car that comes to rest where nothing destroys it (a wreck lying on
  // the ground) would stay in the peloton for ever, and the level could never end.
  secondsOffTrack = trackContacts > 0 ? 0 : secondsOffTrack + input.dt;
  if (destroyed) return;
  if (!upright && trackContacts > 0) {
    DestroyCar();
    PostDestroyed(CarDestructionReason::TURN_OVER, nullptr);
  } else if (input.position.y > 20) {
    DestroyCar();
    PostDestroyed(CarDestructionReason::FALL, nullptr);
  } else if (secondsOffTrack >= kSecondsOffTrackToFall - 1e-4f) {
    // The slack keeps 200 summed steps of 0.02 s from missing 4 s by a rounding error.
    DestroyCar();
    PostDestroyed(CarDestructionReason::FALL, nullptr);
  }
}

void Car::PostDestroyed(CarDestructionReason reason, const platform::Contact* contact) {
  CarDestroyed message;
  message.car = this;
  message.reason = reason;
  message.collision = contact;
  if (mediator) mediator->Post(message);
}

void Car::SetColliderMaterials(const platform::Asset<platform::PhysicsMaterial>& material,
                               bool saveOriginal) {
  for (const auto& component : gameObject().components())
    if (auto* collider = dynamic_cast<platform::Collider*>(component.get())) {
      if (saveOriginal) originalMaterial = collider->material;
      collider->material = material;
    }
}

void Car::DestroyCar() {
  destroyed = true;
  SetTrailsStateFromSlip(slip, false);
  SetColliderMaterials({}, true);
}

void Car::OnContactBegin(const platform::Contact& contact) {
  if (!contact.otherObject) return;
  const platform::GameObject& other = *contact.otherObject;
  const std::string& layer = Layers::LayerToName(other.layer());
  if (layer == "Track") {
    GameMessages::CarTrackCollision message;
    message.collision = &contact;
    if (mediator) mediator->Post(message);
    ++trackContacts;
    return;
  }
  if (layer == "Car") {
    GameMessages::CarCarCollision message;
    message.collision = &contact;
    if (mediator) mediator->Post(message);
    return;
  }
  if (layer == "SafeObstacle" || layer == "ObstacleBroken" || destroyed) return;

  DestroyCar();
  const CarDestructionReason reason =
      layer == "Ground" ? CarDestructionReason::FALL : CarDestructionReason::COLLISION;
  if (layer == "Obstacle" && IsBreakable(other)) {
    if (platform::Transform* parent = other.transform().parent())
      SceneTools::SetLayerRecursively(parent->gameObject(), Layers::NameToLayer("ObstacleBroken"));
  }
  PostDestroyed(reason, &contact);
}

void Car::OnContactEnd(const platform::Contact& contact) {
  if (contact.otherObject && Layers::LayerToName(contact.otherObject->layer()) == "Track")
    --trackContacts;
}

void Car::OnTriggerEnter(platform::Collider& other) {
  platform::GameObject& go = other.gameObject();
  if (MultiplyTrigger* gate = go.GetComponent<MultiplyTrigger>()) {
    if (LevelTime() - lastSpawnTime >= 1.0f) {
      GameMessages::MultiplyTriggerActivated message;
      message.trigger = gate;
      message.sourceCar = this;
      if (mediator) mediator->Post(message);
      lastSpawnTime = LevelTime();
    }
  }
  if (Layers::LayerToName(go.layer()) == "Pickup") {
    IPickup* pickup = go.GetComponent<IPickup>();
    if (!pickup) {
      platform::Log::Warning("No IPickup");
      return;
    }
    if (!pickup->PickedUp()) pickup->Pickup(other);
  }
}

void Car::SetPhysicsEnabled(bool enabled) {
  // Colliders first: with the body gone they would stay behind as static ones.
  for (const auto& component : gameObject().components())
    if (auto* collider = dynamic_cast<platform::Collider*>(component.get()))
      collider->SetEnabled(enabled);
  body().SetEnabled(enabled);
  leftPhysicsWorld_ = !enabled;
}

void Car::LeavePhysicsWorld() {
  if (!leftPhysicsWorld_) SetPhysicsEnabled(false);
}

void Car::ReturnToPool() {
  if (!sourcePool)
    throw std::runtime_error(
        "Car's source pool is null. It was already returned to pool or instantiated wrongly");
  if (leftPhysicsWorld_) SetPhysicsEnabled(true);
  if (destroyed) SetColliderMaterials(originalMaterial, false);
  destroyed = false;
  lastSpawnTime = 0;
  running = false;
  sourcePool->Push(gameObject());
  sourcePool = nullptr;
  sourceTrigger = nullptr;
}

void Car::AnimateAppearance() {
  platform::Transform* display = transform().Find("Display");
  if (!display)
    throw std::runtime_error("missing \"Display\" on car \"" + gameObject().name() + "\"");
  display->SetLocalScale(glm::vec3(0.03f));
  platform::Tweens::ScaleLocal(*display, glm::vec3(1), 0.5f)->SetEase(platform::Ease::OutBounce);
}
