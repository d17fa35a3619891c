#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physicstest {

// The layers these tests collide; the engine knows layers only by number and name.
inline constexpr int kLayerDefault = 0;
inline constexpr int kLayerTrack = 8;
inline constexpr int kLayerCar = 9;
inline constexpr int kLayerObstacleBroken = 11;
inline constexpr int kLayerGround = 12;
inline constexpr int kLayerObstacle = 13;
inline constexpr int kLayerPickup = 14;

// Outlives the objects (and the engine), so hooks of destroyed objects can be read back.
struct EventLog {
  std::vector<std::string> lines;
  std::vector<platform::Contact> begins;

  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line ? 1 : 0;
    return n;
  }
};

// Writes "<label> begin|end|trigger <other object>" for every contact hook it gets.
class ContactRecorder : public platform::Component {
 public:
  ContactRecorder() = default;
  ContactRecorder(EventLog* log, std::string label) : log_(log), label_(std::move(label)) {}

  std::function<void(const platform::Contact&)> onBegin;
  std::function<void(const platform::Contact&)> onEnd;

  void OnContactBegin(const platform::Contact& c) override {
    Add("begin", c.otherObject.get());
    log_->begins.push_back(c);
    if (onBegin) onBegin(c);
  }
  void OnContactEnd(const platform::Contact& c) override {
    Add("end", c.otherObject.get());
    if (onEnd) onEnd(c);
  }
  void OnTriggerEnter(platform::Collider& other) override { Add("trigger", &other.gameObject()); }

 private:
  void Add(const char* what, const platform::GameObject* other) {
    log_->lines.push_back(label_ + " " + what + " " + (other ? other->name() : "<gone>"));
  }
  EventLog* log_ = nullptr;
  std::string label_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    platform::Layers::Define(kLayerDefault, "Default");
    platform::Layers::Define(kLayerTrack, "Track");
    platform::Layers::Define(kLayerCar, "Car");
    platform::Layers::Define(kLayerObstacleBroken, "ObstacleBroken");
    platform::Layers::Define(kLayerGround, "Ground");
    platform::Layers::Define(kLayerObstacle, "Obstacle");
    platform::Layers::Define(kLayerPickup, "Pickup");
  }

  // A box object; with a body it is simulated, without one it is static.
  platform::GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size,
                            bool withBody, int layer = kLayerDefault) {
    auto go = platform::GameObject::CreateDetached(name);
    go->transform().SetPosition(position);
    go->SetLayer(layer);
    go->AddComponent<platform::BoxCollider>().size = size;
    if (withBody) go->AddComponent<platform::Rigidbody>();
    go->AddComponent<ContactRecorder>(&log, name);
    return engine.Adopt(std::move(go));
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.StepPhysics();
  }

  EventLog log;  // declared before the engine: its shutdown still records hooks
  platform::Engine engine;
  platform::PhysicsWorld& world = platform::PhysicsWorld::Of(engine);
};

// A hash of every body's position and rotation, bit for bit: two runs that end with the same
// hash put every body in the same place.
inline uint64_t PoseHash(const std::vector<platform::GameObject*>& bodies) {
  uint64_t hash = 1469598103934665603ull;
  for (const platform::GameObject* go : bodies) {
    const glm::vec3 p = go->transform().position();
    const glm::quat q = go->transform().rotation();
    const float values[] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
    for (float v : values) {
      uint32_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      hash = (hash ^ bits) * 1099511628211ull;
    }
  }
  return hash;
}

}  // namespace physicstest
