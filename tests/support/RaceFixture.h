#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/GameRegistration.h"
#include "helpers/SceneObjectPool.h"
#include "messaging/GameMessages.h"
#include "messaging/Mediator.h"
#include "messaging/MultiplyTrigger.h"
#include "platform/content/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "race/Car.h"
#include "race/ProjectLayers.h"

namespace racetest {

// What one CarDestroyed said; the contact record itself is gone after delivery.
struct DestroyedRecord {
  platform::Ref<Car> car;
  CarDestructionReason reason = CarDestructionReason::COLLISION;
  bool withContact = false;
  std::string other;  // the touched object's name, when there was a contact
};

struct SpawnedRecord {
  std::vector<platform::Ref<Car>> cars;
  platform::Ref<Car> sourceCar;
};

// Every game message posted on the bus, in arrival order per type.
struct Recording {
  std::vector<DestroyedRecord> destroyed;
  std::vector<GameMessages::MultiplyTriggerActivated> activated;
  std::vector<SpawnedRecord> spawned;
  std::vector<std::string> carCar;    // the other object's name per CarCarCollision
  std::vector<std::string> carTrack;  // the same per CarTrackCollision
  std::vector<GameMessages::MoneyPickedUp> money;
  int finishes = 0;

  void Subscribe(Tolvane::Mediator& bus) {
    bus.Subscribe<GameMessages::CarDestroyed>({this, &Recording::OnDestroyed});
    bus.Subscribe<GameMessages::MultiplyTriggerActivated>({this, &Recording::OnActivated});
    bus.Subscribe<GameMessages::CarsSpawned>({this, &Recording::OnSpawned});
    bus.Subscribe<GameMessages::CarCarCollision>({this, &Recording::OnCarCar});
    bus.Subscribe<GameMessages::CarTrackCollision>({this, &Recording::OnCarTrack});
    bus.Subscribe<GameMessages::MoneyPickedUp>({this, &Recording::OnMoney});
    bus.Subscribe<GameMessages::FinishReached>({this, &Recording::OnFinish});
  }

 private:
  static std::string OtherName(const platform::Contact* c) {
    return c && c->otherObject ? c->otherObject->name() : "";
  }
  void OnDestroyed(const GameMessages::CarDestroyed& m) {
    destroyed.push_back({m.car, m.reason, m.collision != nullptr, OtherName(m.collision)});
  }
  void OnActivated(const GameMessages::MultiplyTriggerActivated& m) { activated.push_back(m); }
  void OnSpawned(const GameMessages::CarsSpawned& m) { spawned.push_back({m.cars, m.sourceCar}); }
  void OnCarCar(const GameMessages::CarCarCollision& m) {
    carCar.push_back(OtherName(m.collision));
  }
  void OnCarTrack(const GameMessages::CarTrackCollision& m) {
    carTrack.push_back(OtherName(m.collision));
  }
  void OnMoney(const GameMessages::MoneyPickedUp& m) { money.push_back(m); }
  void OnFinish(const GameMessages::FinishReached&) { ++finishes; }
};

// A headless engine whose frame is exactly one physics step (0.02 s), the project's layers,
// a scene object "Mediator" whose bus is recorded, and builders for cars and static boxes.
class RaceFixture : public ::testing::Test {
 protected:
  RaceFixture() {
    RegisterGameComponents();
    platform::GameObject& go = engine.CreateObject("Mediator");
    bus = &go.AddComponent<Tolvane::Mediator>();
    rec.Subscribe(*bus);
  }

  static platform::EngineOptions Options() {
    platform::EngineOptions options;
    options.frameTime = 0.02f;
    return options;
  }

  // A child object below a detached parent (owned by it).
  static platform::GameObject& DetachedChild(platform::GameObject& parent, const std::string& name,
                                             glm::vec3 localPosition = glm::vec3(0)) {
    auto child = platform::GameObject::CreateDetached(name);
    child->transform().SetLocalPosition(localPosition);
    platform::GameObject& ref = *child;
    child.release()->transform().SetParent(&parent.transform(), false);
    return ref;
  }

  // A car as a level's car model is built: on the layer "Car", a body and a box, the Car,
  // the visible model "Display" holding "Wheels" with the four wheels, and "DustTrails"
  // holding two emitters.
  static std::unique_ptr<platform::GameObject> CarModel(const std::string& name,
                                                        bool gravity = true) {
    auto car = platform::GameObject::CreateDetached(name);
    car->SetLayer(kLayerCar);
    auto& body = car->AddComponent<platform::Rigidbody>();
    body.mass = 2;
    body.angularDrag = 2;
    body.useGravity = gravity;
    car->AddComponent<platform::BoxCollider>().size = kCarSize;
    car->AddComponent<Car>();
    platform::GameObject& display = DetachedChild(*car, "Display");
    platform::GameObject& wheels = DetachedChild(display, "Wheels");
    for (const char* w : {"FL", "FR", "BL", "BR"}) DetachedChild(wheels, w);
    platform::GameObject& trails = DetachedChild(*car, "DustTrails");
    for (const char* t : {"TrailL", "TrailR"}) {
      auto& ps = DetachedChild(trails, t).AddComponent<platform::ParticleSystem>();
      ps.emission.enabled = false;
      ps.emission.rateOverTime = 0;
    }
    return car;
  }

  // A car in the scene at `position`, turned by `euler` (degrees).
  Car& SpawnCar(const std::string& name, glm::vec3 position, glm::vec3 euler = glm::vec3(0),
                bool gravity = true) {
    auto model = CarModel(name, gravity);
    model->transform().SetPosition(position);
    model->transform().SetEulerAngles(euler);
    return *engine.Adopt(std::move(model)).GetComponent<Car>();
  }

  // A static box (a track piece, an obstacle, a trigger volume) on the named layer.
  platform::GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size,
                            const std::string& layer, bool trigger = false) {
    platform::GameObject& go = engine.CreateObject(name);
    go.transform().SetPosition(position);
    go.SetLayer(platform::Layers::NameToLayer(layer));
    auto& box = go.AddComponent<platform::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return go;
  }

  // A gate: a trigger volume with a MultiplyTrigger.
  MultiplyTrigger& Gate(const std::string& name, glm::vec3 position, int multiplier = 2) {
    platform::GameObject& go = Box(name, position, {4, 2, 1}, "Default", true);
    auto& gate = go.AddComponent<MultiplyTrigger>();
    gate.multiplier = multiplier;
    return gate;
  }

  // The scene object "Cars" with one pool of car models; without gravity by default, so a
  // car stays where it is put.
  SceneObjectPool& CarPool(bool gravity = false) {
    platform::GameObject& go = engine.CreateObject("Cars");
    auto& pool = go.AddComponent<SceneObjectPool>();
    std::shared_ptr<const platform::GameObject> model = CarModel("PooledCar", gravity);
    pool.source = platform::ObjectTemplate(platform::Asset<platform::GameObject>(model, "car"));
    return pool;
  }

  platform::Camera& MainCamera(glm::vec3 position, glm::vec3 euler = glm::vec3(0)) {
    platform::GameObject& go = engine.CreateObject("Main Camera");
    go.transform().SetPosition(position);
    go.transform().SetEulerAngles(euler);
    return go.AddComponent<platform::Camera>();
  }

  static std::shared_ptr<std::vector<float>> History(size_t n, float heading) {
    return std::make_shared<std::vector<float>>(n, heading);
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.StepPhysics();
  }

  static constexpr glm::vec3 kCarSize{1.0f, 0.5f, 1.8f};

  Recording rec;  // outlives the engine: its shutdown may still deliver
  platform::Engine engine{Options()};
  platform::PhysicsWorld& world = platform::PhysicsWorld::Of(engine);
  Tolvane::Mediator* bus = nullptr;
};

inline void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Rotations equal up to sign.
inline void ExpectRotationNear(const glm::quat& actual, const glm::quat& expected,
                               float tolerance = 1e-4f) {
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, tolerance);
}

}  // namespace racetest
