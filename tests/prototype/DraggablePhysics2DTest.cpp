#include "prototype/DraggablePhysics2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/SpringJoint2D.h"
#include "platform/render/Camera.h"
#include "support/QueuedPointer.h"

using namespace platform;
using Tolvane::Helpers::DraggablePhysics2D;

namespace {

constexpr glm::ivec2 kScreen{1000, 1000};
// The camera 10 in front of the plane with a 60 degree view: world units per pixel.
const float kUnitsPerPixel = 10 * std::tan(glm::radians(30.0f)) / 500;

glm::vec2 Pixel(glm::vec2 world) {
  return glm::vec2(500, 500) + world / kUnitsPerPixel;
}

class DraggableTest : public ::testing::Test {
 protected:
  DraggableTest() : pointer(testsupport::QueuedPointer::Install(engine, kScreen)) {
    auto cam = GameObject::CreateDetached("Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    engine.Adopt(std::move(cam));

    auto go = GameObject::CreateDetached("Handle");
    go->transform().SetPosition({1, 2, 0});
    go->AddComponent<CircleCollider2D>();
    body = &go->AddComponent<Rigidbody2D>();
    // A spring damps only along itself: without drag a dragged body keeps circling the
    // pointer once it stops.
    body->drag = 3;
    spring = &go->AddComponent<SpringJoint2D>();
    spring->SetEnabled(false);  // as the scene sets it up: held only while dragged
    spring->autoConfigureDistance = false;
    spring->distance = 0;
    spring->frequency = 5;
    spring->dampingRatio = 1;
    draggable = &go->AddComponent<DraggablePhysics2D>();
    engine.Adopt(std::move(go));
  }

  glm::vec2 At() const { return glm::vec2(body->transform().position()); }

  Engine engine;
  testsupport::QueuedPointer& pointer;
  Rigidbody2D* body = nullptr;
  SpringJoint2D* spring = nullptr;
  DraggablePhysics2D* draggable = nullptr;
};

}  // namespace

TEST_F(DraggableTest, TakesItsSpringAndPinsItWhereTheObjectIsWhenCreated) {
  EXPECT_EQ(draggable->spring.get(), spring);
  EXPECT_EQ(spring->connectedAnchor, glm::vec2(1, 2));
}

// Pressing the handle switches the spring on; its world end follows a scripted drag, the
// body with it; letting go switches it off and the body falls.
TEST_F(DraggableTest, TheSpringFollowsADragAndLetsGoOnRelease) {
  engine.RunFrames(30);  // falling freely, the spring off
  ASSERT_FALSE(spring->enabled());
  const glm::vec2 grabbed = At();
  pointer.Down(Pixel(grabbed));
  engine.RunFrames(1);
  EXPECT_TRUE(spring->enabled());
  EXPECT_NEAR(spring->connectedAnchor.x, grabbed.x, 0.01f);
  EXPECT_NEAR(spring->connectedAnchor.y, grabbed.y, 0.01f);

  // Drag to (-2, 3) in small steps, as a finger would.
  const glm::vec2 target{-2, 3};
  for (int i = 1; i <= 30; ++i) {
    const glm::vec2 p = grabbed + (target - grabbed) * (static_cast<float>(i) / 30);
    pointer.Frame({{true, Pixel(p)}});
    engine.RunFrames(1);
    EXPECT_NEAR(spring->connectedAnchor.x, p.x, 0.01f) << i;
    EXPECT_NEAR(spring->connectedAnchor.y, p.y, 0.01f) << i;
  }
  engine.RunFrames(90);  // held still at the target
  EXPECT_TRUE(spring->isSimulated());
  // The spring holds it against gravity, a little below the pointer (k = m (2 pi f)^2).
  EXPECT_NEAR(At().x, target.x, 0.02f);
  EXPECT_NEAR(At().y, target.y - 9.81f / std::pow(2 * glm::pi<float>() * 5, 2.0f), 0.02f);

  pointer.Up(Pixel(target));
  engine.RunFrames(1);
  EXPECT_FALSE(spring->enabled());
  EXPECT_FALSE(spring->isSimulated());
  engine.RunFrames(60);
  EXPECT_LT(At().y, target.y - 1);
}

TEST_F(DraggableTest, APressBesideTheHandleDoesNotGrabIt) {
  pointer.Down(Pixel({3, 2}));
  pointer.Frame({{true, Pixel({4, 4})}});
  engine.RunFrames(2);
  EXPECT_FALSE(spring->enabled());
  EXPECT_EQ(spring->connectedAnchor, glm::vec2(1, 2));
}

TEST(DraggableMissingSpring, FailsNamingTheSpringAndIgnoresPresses) {
  LogCapture log;
  Engine engine;
  auto& pointer = testsupport::QueuedPointer::Install(engine, kScreen);
  auto cam = GameObject::CreateDetached("Camera");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>();
  engine.Adopt(std::move(cam));
  auto go = GameObject::CreateDetached("Loose");
  go->AddComponent<CircleCollider2D>();
  go->AddComponent<DraggablePhysics2D>();
  engine.Adopt(std::move(go));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "missing component \"SpringJoint2D\" on scene object \"Loose\""));
  pointer.Tap(Pixel({0, 0}));
  engine.RunFrames(2);
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);  // creation, press and release each fail
}
