#include "race/Car.h"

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

}  // namespace

platform::Rigidbody& Car::body() const {
  if (!body_) throw std::runtime_error("missing Rigidbody on car \"" + gameObject().name() + "\"");
  return *body_;
}

void Car::OnCreate() {
  MediatorKinetra::OnCreate();
  body_ = gameObject().GetComponent<platform::Rigidbody>();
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

  wheels.clear();
  platform::Transform* wheelRoot = SceneTools::FindRecursive(transform(), "Wheels");
  if (wheelRoot) {
    for (platform::Transform* child : wheelRoot->children())
      wheels[child->gameObject().name()] = &child->gameObject();
  }

  dustTrails.clear();
  if (platform::Transform* trails = transform().Find("DustTrails")) {
    trails->gameObject().SetActive(true);
    for (platform::ParticleSystem* ps :
         trails->gameObject().GetComponentsInChildren<platform::ParticleSystem>())
      dustTrails.emplace_back(ps);
  }
}

void Car::UpdateCar() {
  // The pose is read once per step: every check below works on the same one.
  const glm::quat rotation = transform().rotation();
  const bool upright = FacingUp(rotation);
  AddForces(rotation, upright);
  if (!destroyed) SetTrailsStateFromSlip(slip, trackContacts > 0 && upright);
  RunLossChecks(upright);
}

void Car::AddForces(const glm::quat& rotation, bool upright) {
  platform::Rigidbody& rb = body();
  const float dt = platform::Engine::Get().time().fixedDeltaTime;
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
  const float theta = history[static_cast<size_t>(i)];

  const float yaw = platform::YawDegrees(rotation);
  const float err = platform::DeltaAngle(yaw, theta * platform::kRad2Deg) * platform::kDeg2Rad;
  const float torque = directionPid.Update(err, dt);
  lastDirError = err;
  // A torque about the car's own up axis, in world terms from the pose read this step.
  if (touching) rb.AddTorque(rotation * glm::vec3(0, torque, 0), platform::ForceMode::Impulse);
}

void Car::SetTrailsStateFromSlip(const glm::vec3& s, bool grounded) {
  const float amount = glm::length(s);
  const bool on = amount > 0.3f * targetVelocity && grounded;
  const float rate = Maths::Map(0, 0.3f * targetVelocity, 0, 2, amount);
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
  auto wheel = [&](const char* name) -> platform::Transform& {
    auto it = wheels.find(name);
    if (it == wheels.end() || !it->second)
      throw std::runtime_error(std::string("missing wheel \"") + name + "\" on car \"" +
                               gameObject().name() + "\"");
    return it->second->transform();
  };
  wheel("FL").SetLocalEulerAngles({spin, steer, 0});
  wheel("FR").SetLocalEulerAngles({spin, steer, 0});
  wheel("BL").SetLocalEulerAngles({spin, 0, 0});
  wheel("BR").SetLocalEulerAngles({spin, 0, 0});
}

void Car::RunLossChecks(bool upright) {
  // Without this clock a car that comes to rest where nothing destroys it (a wreck lying on
  // the ground) would stay in the peloton for ever, and the level could never end.
  secondsOffTrack =
      trackContacts > 0 ? 0 : secondsOffTrack + platform::Engine::Get().time().fixedDeltaTime;
  if (destroyed) return;
  if (!upright && trackContacts > 0) {
    DestroyCar();
    PostDestroyed(CarDestructionReason::TURN_OVER, nullptr);
  } else if (transform().position().y > 20) {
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
  for (platform::Collider* collider : gameObject().GetComponents<platform::Collider>()) {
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

void Car::ReturnToPool() {
  if (!sourcePool)
    throw std::runtime_error(
        "Car's source pool is null. It was already returned to pool or instantiated wrongly");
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
