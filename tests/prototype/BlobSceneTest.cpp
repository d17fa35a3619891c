#include <gtest/gtest.h>

#include <cmath>

#include "app/GameRegistration.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/SpringJoint2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/Spline.h"
#include "prototype/BlobGenerator.h"
#include "support/QueuedPointer.h"

using namespace platform;

namespace {

constexpr glm::ivec2 kScreen{540, 960};

class BlobScene : public ::testing::Test {
 protected:
  BlobScene() : pointer(testsupport::QueuedPointer::Install(engine, kScreen)) {
    RegisterGameComponents();
    engine.scenes().LoadSceneNow("Blob");
  }

  GameObject& Find(const std::string& name) {
    GameObject* go = engine.scenes().FindObject(name);
    if (!go) throw std::runtime_error("no " + name);
    return *go;
  }

  static glm::vec2 Pixel(glm::vec2 world) {
    return glm::vec2(Camera::Main()->WorldToScreenPoint(glm::vec3(world, 0), kScreen));
  }
  static glm::vec2 Xy(const GameObject& go) { return glm::vec2(go.transform().position()); }

  // Holds the pointer down along straight legs through `stops` (world points), a frame per
  // step of `stepsPerLeg`.
  void DragThrough(const std::vector<glm::vec2>& stops, int stepsPerLeg) {
    for (size_t leg = 1; leg < stops.size(); ++leg)
      for (int i = 1; i <= stepsPerLeg; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(stepsPerLeg);
        pointer.Frame({{true, Pixel(stops[leg - 1] + (stops[leg] - stops[leg - 1]) * t)}});
        engine.RunFrames(1);
      }
  }

  LogCapture log;
  Engine engine;
  testsupport::QueuedPointer& pointer;
};

}  // namespace

TEST_F(BlobScene, LoadsAndRunsWithoutAFault) {
  engine.RunFrames(60);
  const std::vector<glm::vec3> warpEarlier =
      Find("Warp").GetComponent<MeshHolder>()->mesh().vertices();
  engine.RunFrames(60);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

  const BlobGenerator& blob = *Find("Blob").GetComponent<BlobGenerator>();
  EXPECT_EQ(blob.transform().childCount(), 11u);
  EXPECT_EQ(Find("Blob").GetComponent<Spline>()->points.size(), 11u);
  // Two seconds in, the blob has landed on the floor (top at y = -3.5) and holds together.
  const glm::vec3 centre = blob.center->transform().position();
  EXPECT_GT(centre.y, -3.5f + 0.5f);
  EXPECT_LT(centre.y, -3.5f + 1.5f);

  const Mesh& crate = Find("Crate").GetComponent<MeshHolder>()->mesh();
  EXPECT_EQ(crate.vertices().size(), 6u);
  EXPECT_EQ(crate.triangles().size(), 12u);
  EXPECT_FALSE(Find("Handle").GetComponent<SpringJoint2D>()->enabled());

  // The warp's control points loop, so its mesh keeps changing shape.
  const std::vector<glm::vec3>& warp = Find("Warp").GetComponent<MeshHolder>()->mesh().vertices();
  ASSERT_EQ(warp.size(), 13u * 13u);
  EXPECT_NE(warp, warpEarlier);

  // The camera follows the blob down, from the side, looking along +z at the 2D plane.
  const Camera& camera = *Camera::Main();
  EXPECT_NEAR(camera.position().x, centre.x, 0.5f);
  EXPECT_LT(camera.position().y, 2);
  EXPECT_NEAR(camera.forward().z, 1, 1e-4f);
  EXPECT_EQ(Find("BlobFocus").transform().position(), centre);
}

// The player grabs the handle and drags it into the crate, which gets pushed along.
TEST_F(BlobScene, TheHandleDraggedIntoTheCratePushesIt) {
  engine.RunFrames(120);  // everything has landed
  GameObject& handle = Find("Handle");
  GameObject& crate = Find("Crate");
  const glm::vec2 crateAt = Xy(crate);
  const glm::vec2 from = Xy(handle);
  pointer.Down(Pixel(from));
  engine.RunFrames(1);
  ASSERT_TRUE(handle.GetComponent<SpringJoint2D>()->enabled());
  // Up over the blob, down between it and the crate, then through where the crate stands.
  const glm::vec2 beside{crateAt.x - 1.1f, crateAt.y};
  DragThrough({from, {from.x, 2}, {beside.x, 2}, beside, {crateAt.x + 0.6f, crateAt.y}}, 30);
  engine.RunFrames(30);
  EXPECT_GT(crate.transform().position().x, crateAt.x + 0.2f);
  pointer.Up(Pixel({crateAt.x + 0.6f, crateAt.y}));
  engine.RunFrames(1);
  EXPECT_FALSE(handle.GetComponent<SpringJoint2D>()->enabled());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}
