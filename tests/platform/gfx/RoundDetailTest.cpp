#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include "RenderFixture.h"
#include "platform/gfx/PrimitiveMesh.h"

namespace gfxtest {
namespace {

using platform::gfx::Primitive;
using platform::gfx::RoundDetailFor;
using platform::gfx::RoundSegments;

// How far inside the full mesh's outline a coarser round mesh's edges come, in pixels.
float OutlineShift(float radiusPixels, int detail) {
  const auto inset = [](int segments) {
    return std::cos(glm::pi<float>() / static_cast<float>(segments));
  };
  return radiusPixels * (inset(RoundSegments(0)) - inset(RoundSegments(detail)));
}

TEST(RoundDetail, TheCoarsestMeshWhoseOutlineStaysWithinTheShift) {
  struct Case {
    float radiusPixels;
    int detail;
  };
  // Up close the full mesh; a few pixels across, fewer segments; the coarsest past that.
  for (const Case c :
       {Case{40, 0}, Case{7, 0}, Case{5, 1}, Case{2, 2}, Case{0.5f, 2}, Case{0, 2}}) {
    const int detail = RoundDetailFor(c.radiusPixels, 0.25f);
    EXPECT_EQ(detail, c.detail) << c.radiusPixels << " px";
    EXPECT_LE(OutlineShift(c.radiusPixels, detail), 0.25f) << c.radiusPixels << " px";
  }
  EXPECT_GT(RoundSegments(0), RoundSegments(1));
  EXPECT_GT(RoundSegments(1), RoundSegments(2));
  // Fewer segments, fewer vertices for every wheel drawn at that detail.
  EXPECT_LT(platform::gfx::BuildPrimitive(Primitive::Wheel, 2).vertices.size(),
            platform::gfx::BuildPrimitive(Primitive::Wheel, 0).vertices.size());
}

TEST_F(RenderTest, WheelsSmallOnScreenAreDrawnCoarserAndStillCoverTheirCentre) {
  renderer.lightDirection = glm::vec3(0, -1, 0);
  LookFrom({0, 2, -6}, {0, 0, 10});
  Shape("wheel", {0, 0, 0}, {0.4f, 2, 2});   // 6 m away: tens of pixels across
  Shape("wheel", {0, 0, 20}, {0.4f, 1, 1});  // 26 m away: four pixels across
  Draw();
  std::vector<int> details;
  for (const auto* g : renderer.frame().opaqueGroups()) {
    ASSERT_EQ(g->mesh, Primitive::Wheel);
    ASSERT_EQ(g->models.size(), 1u);
    details.push_back(g->detail);
  }
  ASSERT_EQ(details.size(), 2u);
  EXPECT_EQ(details[0], 0);
  EXPECT_EQ(details[1], platform::gfx::kRoundDetails - 1);
  for (const glm::vec3 centre : {glm::vec3(0, 0, 0), glm::vec3(0, 0, 19.5f)})
    EXPECT_FALSE(
        Near(AtWorld(centre),
             SkyAt(static_cast<int>(camera->WorldToScreenPoint(centre, glm::vec2(kSize)).y)), 30))
        << centre.z << ": " << Describe(AtWorld(centre));
}

}  // namespace
}  // namespace gfxtest
