#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/math/MathUtil.h"

using namespace platform;

namespace {

void ExpectVecNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

Camera& AddCamera(Engine& engine, const std::string& name, bool active = true) {
  auto go = GameObject::CreateDetached(name);
  go->SetActive(active);
  Camera& cam = go->AddComponent<Camera>();
  engine.Adopt(std::move(go));
  return cam;
}

}  // namespace

TEST(CameraTest, MainIsTheFirstLiveMainCameraInEngineOrder) {
  Engine engine;
  EXPECT_EQ(Camera::Main(), nullptr);

  Camera& sleeping = AddCamera(engine, "Sleeping", false);  // registered first, inactive
  Camera& overlay = AddCamera(engine, "Overlay");
  overlay.isMain = false;
  EXPECT_EQ(Camera::Main(), nullptr);

  Camera& a = AddCamera(engine, "A");
  Camera& b = AddCamera(engine, "B");
  EXPECT_EQ(Camera::Main(), &a);

  a.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &b);
  a.SetEnabled(true);
  EXPECT_EQ(Camera::Main(), &a);

  // Activated later, but it came first: engine order, not the order of activation.
  sleeping.gameObject().SetActive(true);
  EXPECT_EQ(Camera::Main(), &sleeping);
  sleeping.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), &a);

  engine.DestroyImmediate(a.gameObject());
  EXPECT_EQ(Camera::Main(), &b);
  engine.Destroy(b.gameObject());
  engine.RunFrame();
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(CameraTest, MainIsNullAgainAfterTheEngineIsGone) {
  {
    Engine engine;
    AddCamera(engine, "Cam");
    ASSERT_NE(Camera::Main(), nullptr);
  }
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(CameraTest, ViewLooksAlongTheTransformForward) {
  Engine engine;
  Camera& cam = AddCamera(engine, "Cam");
  cam.transform().SetPosition({1, 2, 3});
  cam.transform().SetEulerAngles({20, 90, 0});  // facing +x, pitched down
  const Transform& t = cam.transform();
  const glm::mat4 view = cam.ViewMatrix();

  ExpectVecNear(cam.forward(), t.forward());
  ExpectVecNear(glm::vec3(view * glm::vec4(t.position(), 1)), glm::vec3(0));
  ExpectVecNear(glm::vec3(view * glm::vec4(t.position() + 5.0f * t.forward(), 1)), {0, 0, 5});
  ExpectVecNear(glm::vec3(view * glm::vec4(t.position() + 2.0f * t.right(), 1)), {2, 0, 0});
  ExpectVecNear(glm::vec3(view * glm::vec4(t.position() + 3.0f * t.up(), 1)), {0, 3, 0});

  // Scale on the camera's object does not distort the view.
  cam.transform().SetLocalScale({4, 4, 4});
  ExpectVecNear(glm::vec3(cam.ViewMatrix() * glm::vec4(t.position() + 5.0f * t.forward(), 1)),
                {0, 0, 5});
}

TEST(CameraTest, ProjectionMapsNearAndFarToTheDepthRange) {
  Engine engine;
  Camera& cam = AddCamera(engine, "Cam");
  cam.nearClipPlane = 0.5f;
  cam.farClipPlane = 200;
  const glm::mat4 proj = cam.ProjectionMatrix(16.0f / 9.0f);
  auto ndc = [&](glm::vec3 v) {
    const glm::vec4 c = proj * glm::vec4(v, 1);
    return glm::vec3(c) / c.w;
  };
  EXPECT_NEAR(ndc({0, 0, 0.5f}).z, -1, 1e-5f);
  EXPECT_NEAR(ndc({0, 0, 200}).z, 1, 1e-4f);
  // Half the vertical field of view (30 degrees) up reaches the top edge.
  EXPECT_NEAR(ndc({0, std::tan(glm::radians(30.0f)) * 10, 10}).y, 1, 1e-5f);
  EXPECT_NEAR(ndc({std::tan(glm::radians(30.0f)) * 10 * 16 / 9, 0, 10}).x, 1, 1e-5f);
  EXPECT_THROW(cam.ProjectionMatrix(0), std::invalid_argument);
}

TEST(CameraTest, WorldToScreenPointAndScreenPointToRay) {
  Engine engine;
  Camera& cam = AddCamera(engine, "Cam");
  cam.transform().SetPosition({-4, 1, 2});
  cam.transform().SetEulerAngles({10, 71, 0});
  const Transform& t = cam.transform();
  const glm::vec2 screen(engine.screenSize());

  // Straight ahead is the centre, with its distance as depth.
  ExpectVecNear(cam.WorldToScreenPoint(t.position() + 7.0f * t.forward()),
                {screen.x / 2, screen.y / 2, 7}, 1e-2f);
  // Up and right on screen follow the camera's own axes; the top edge is at half the FOV.
  const glm::vec3 top =
      t.position() + 10.0f * t.forward() + std::tan(glm::radians(30.0f)) * 10 * t.up();
  EXPECT_NEAR(cam.WorldToScreenPoint(top).y, screen.y, 0.05f);
  EXPECT_GT(cam.WorldToScreenPoint(t.position() + 10.0f * t.forward() + t.right()).x, screen.x / 2);
  // An explicit size overrides the engine's.
  ExpectVecNear(cam.WorldToScreenPoint(t.position() + t.forward(), {200, 100}), {100, 50, 1},
                1e-3f);

  EXPECT_THROW(cam.WorldToScreenPoint(t.position(), {0, 100}), std::invalid_argument);
  EXPECT_THROW(cam.ScreenPointToRay({1, 1}, {100, 0}), std::invalid_argument);

  // Through the centre is the forward axis, starting on the near plane.
  const Ray centre = cam.ScreenPointToRay(screen / 2.0f);
  ExpectVecNear(centre.direction, t.forward());
  ExpectVecNear(centre.origin, t.position() + cam.nearClipPlane * t.forward());
  // Any pixel: a point on its ray projects back onto that pixel.
  for (const glm::vec2 px : {glm::vec2(0, 0), glm::vec2(100, 1700), screen}) {
    const Ray ray = cam.ScreenPointToRay(px);
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
    const glm::vec3 back = cam.WorldToScreenPoint(ray.GetPoint(25));
    EXPECT_NEAR(back.x, px.x, 0.05f);
    EXPECT_NEAR(back.y, px.y, 0.05f);
  }
}
