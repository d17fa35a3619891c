#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Engine.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Camera.h"

using namespace platform;

namespace {

constexpr glm::vec2 kScreen{1080, 1920};

Camera& AddCamera(Engine& engine, glm::vec3 position, glm::vec3 euler) {
  auto go = GameObject::CreateDetached("Camera");
  go->transform().SetPosition(position);
  go->transform().SetEulerAngles(euler);
  Camera& cam = go->AddComponent<Camera>();
  engine.Adopt(std::move(go));
  return cam;
}

}  // namespace

// A pixel is turned into the point of the plane z = planeZ that the camera shows there: the
// inverse of WorldToScreenPoint for points on that plane, from any camera placement that
// sees it.
TEST(CameraScreenToWorld, InvertsTheProjectionOnThePlane) {
  Engine engine;
  struct Pose {
    glm::vec3 position;
    glm::vec3 euler;
  };
  for (const Pose& pose : {Pose{{0, 0, -10}, {0, 0, 0}}, Pose{{3, 2, -6}, {20, -15, 10}},
                           Pose{{0, 8, 5}, {50, 180, 0}}}) {
    Camera& cam = AddCamera(engine, pose.position, pose.euler);
    for (float planeZ : {0.0f, 1.5f}) {
      for (const glm::vec2 xy : {glm::vec2(0, 0), glm::vec2(1.5f, -2), glm::vec2(-3, 4)}) {
        const glm::vec3 world(xy, planeZ);
        const glm::vec3 screen = cam.WorldToScreenPoint(world, kScreen);
        ASSERT_GT(screen.z, 0);
        const std::optional<glm::vec3> back =
            cam.ScreenToWorldPoint(glm::vec2(screen), kScreen, planeZ);
        ASSERT_TRUE(back.has_value());
        EXPECT_NEAR(back->x, world.x, 1e-3f);
        EXPECT_NEAR(back->y, world.y, 1e-3f);
        EXPECT_EQ(back->z, planeZ);
      }
    }
    engine.DestroyImmediate(cam.gameObject());
  }
}

TEST(CameraScreenToWorld, ThePlaneBehindOrAlongTheCameraHasNoPoint) {
  Engine engine;
  Camera& away = AddCamera(engine, {0, 0, -10}, {0, 180, 0});  // looks along -z
  EXPECT_FALSE(away.ScreenToWorldPoint(kScreen / 2.0f, kScreen).has_value());
  Camera& along = AddCamera(engine, {0, 0, -10}, {0, 90, 0});  // looks along +x
  EXPECT_FALSE(along.ScreenToWorldPoint(kScreen / 2.0f, kScreen).has_value());
  // Its upper rows still see the plane in front; z stays exact.
  Camera& tilted = AddCamera(engine, {0, 5, -10}, {30, 0, 0});
  const auto centre = tilted.ScreenToWorldPoint(kScreen / 2.0f, kScreen);
  ASSERT_TRUE(centre.has_value());
  EXPECT_EQ(centre->z, 0);
  EXPECT_THROW(tilted.ScreenToWorldPoint({0, 0}, {0, 0}), std::invalid_argument);
}

TEST(CameraScreenToWorld, UsesTheEnginesScreenSizeByDefault) {
  Engine engine;
  engine.SetScreenSize({200, 100});
  Camera& cam = AddCamera(engine, {0, 0, -10}, {0, 0, 0});
  const auto corner = cam.ScreenToWorldPoint({200, 100});
  ASSERT_TRUE(corner.has_value());
  const float halfHeight = 10 * std::tan(glm::radians(30.0f));
  EXPECT_NEAR(corner->y, halfHeight, 1e-4f);
  EXPECT_NEAR(corner->x, 2 * halfHeight, 1e-4f);
}
