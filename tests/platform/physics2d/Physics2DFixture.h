/*
 * Shared base for the 2D physics tests: it owns an engine with its physics world and builds simple
 * bodies in it. Objects are assembled detached, with position, layer and collider set, and only
 * then adopted by the engine. Tests then advance the simulation with Steps and look at the
 * transforms or the world's counts.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/SpringJoint2D.h"

namespace physics2dtest {

// Corners run counter-clockwise from the lower left, centred on the origin; a half size of {2, 1}
// gives a box 4 wide and 2 high.
inline std::vector<glm::vec2> Box(glm::vec2 halfSize) {
  return {{-halfSize.x, -halfSize.y},
          {halfSize.x, -halfSize.y},
          {halfSize.x, halfSize.y},
          {-halfSize.x, halfSize.y}};
}

// A headless engine with its 2D world, and builders for the objects these tests simulate.
class Physics2DTest : public ::testing::Test {
 protected:
  platform::GameObject& Adopt(std::unique_ptr<platform::GameObject> go,
                              platform::Transform* parent = nullptr) {
    return engine.Adopt(std::move(go), parent);
  }

  // A dynamic disc (a static one without a body).
  platform::Rigidbody2D* Ball(const std::string& name, glm::vec2 position, float radius = 0.5f,
                              bool withBody = true, int layer = 0) {
    auto go = platform::GameObject::CreateDetached(name);
    go->transform().SetPosition(glm::vec3(position, 0));
    go->SetLayer(layer);
    go->AddComponent<platform::CircleCollider2D>().radius = radius;
    // The pointer is taken before the object is moved into the engine. It stays valid because only
    // the owning pointer moves, not the object.
    platform::Rigidbody2D* rb = withBody ? &go->AddComponent<platform::Rigidbody2D>() : nullptr;
    Adopt(std::move(go));
    return rb;
  }

  // A static box whose top face is at y = top.
  platform::GameObject& Floor(float top = 0, int layer = 0, float halfWidth = 50) {
    auto go = platform::GameObject::CreateDetached("Floor");
    // The box is one unit high, so its centre lies half a unit below the top: top = 2 puts it at
    // 1.5, spanning 1 to 2.
    go->transform().SetPosition({0, top - 0.5f, 0});
    go->SetLayer(layer);
    go->AddComponent<platform::PolygonCollider2D>().SetPoints(Box({halfWidth, 0.5f}));
    return Adopt(std::move(go));
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.StepPhysics();
  }

  platform::Engine engine;
  // Declared after the engine because members are initialised in declaration order and this one is
  // obtained from it.
  platform::PhysicsWorld2D& world = platform::PhysicsWorld2D::Of(engine);
};

}  // namespace physics2dtest
