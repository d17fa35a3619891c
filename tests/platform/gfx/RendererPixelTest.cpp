#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/core/Log.h"
#include "platform/gfx/BlobShadow.h"
#include "platform/gfx/Shaders.h"
#include "platform/gl/GlError.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/render/ParticleSystem.h"

namespace gfxtest {
namespace {

using platform::gl::CheckError;

TEST_F(RenderTest, SkyRunsFromItsTopColourToItsBottomColour) {
  Draw();
  EXPECT_TRUE(Near(At(80, kSize.y - 1), kSkyTop, 8)) << Describe(At(80, kSize.y - 1));
  EXPECT_TRUE(Near(At(80, 0), kSkyBottom, 8)) << Describe(At(80, 0));
  EXPECT_EQ(renderer.drawCalls(), 1);  // the sky alone
  EXPECT_NO_THROW(CheckError("the sky frame"));
}

TEST_F(RenderTest, BoxShowsItsMainColourLitAndItsShadeColourAwayFromTheLight) {
  renderer.lightDirection = glm::vec3(0, -1, 0);  // straight down
  Shape("box", {0, 0, 0}, {4, 2, 4});
  Draw();
  // The top faces the light; the front (-z) side, seen by the camera, faces sideways: half
  // lit, drawn in the blend between the two. The sky shows beside the box.
  EXPECT_TRUE(Near(AtWorld({0, 1, 0.5f}), kBoxLit)) << Describe(AtWorld({0, 1, 0.5f}));
  EXPECT_TRUE(Near(At(2, 60), SkyAt(60))) << Describe(At(2, 60));
  EXPECT_FALSE(Near(AtWorld({0, 1, 0.5f}), SkyAt(70), 30));

  renderer.lightDirection = glm::vec3(0, 1, 0);  // from below: the top is in shade
  Draw();
  EXPECT_TRUE(Near(AtWorld({0, 1, 0.5f}), kBoxShade)) << Describe(AtWorld({0, 1, 0.5f}));
}

TEST_F(RenderTest, EachPrimitiveCoversThePixelAtItsCentre) {
  renderer.lightDirection = glm::vec3(0, -1, 0);
  LookFrom({0, 20, 0.01f}, {0, 0, 0});  // straight down
  const char* meshes[] = {"box", "cylinder", "wheel", "sphere", "plane", "wedge", "car_body_red"};
  float x = -9;
  for (const char* mesh : meshes) {
    Shape(mesh, {x, 0, 0}, {2, 2, 2});
    x += 3;
  }
  Draw();
  x = -9;
  for (const char* mesh : meshes) {
    // Seen from above, every one shows a face turned up toward the light at its centre
    // (the wedge's slope is half turned away from it, so it is a blend).
    const glm::vec3 centre = camera->WorldToScreenPoint({x, 1, 0}, glm::vec2(kSize));
    const glm::u8vec4 p = AtWorld({x, 1, 0});
    EXPECT_FALSE(Near(p, SkyAt(static_cast<int>(centre.y)), 30)) << mesh << ": " << Describe(p);
    x += 3;
  }
}

TEST_F(RenderTest, FogHidesWhatIsFarAndLeavesWhatIsNear) {
  renderer.lightDirection = glm::vec3(0, -1, 0);
  platform::RenderSettings& settings = platform::RenderSettings::Of(engine);
  settings.fog = true;
  settings.fogColor = kFog;
  settings.fogStartDistance = 20;
  settings.fogEndDistance = 100;
  LookFrom({0, 2, -10}, {0, 2, 0});
  Shape("box", {-3, 0, 0}, {2, 4, 2});      // 10 m away: clear
  Shape("box", {25, 0, 150}, {20, 20, 2});  // beyond the fog's end, inside the far plane
  Draw();
  EXPECT_FALSE(Near(AtWorld({-3, 2, -1}), kFog, 30)) << Describe(AtWorld({-3, 2, -1}));
  EXPECT_TRUE(Near(AtWorld({25, 2, 149}), kFog)) << Describe(AtWorld({25, 2, 149}));
}

TEST_F(RenderTest, OpaqueGroupsAreDrawnNearestFirst) {
  renderer.lightDirection = glm::vec3(0, -1, 0);
  LookFrom({0, 15, -10}, {0, 0, 0});
  Shape("plane", {0, 0, 0}, {60, 0, 60});  // the ground, met first, reaching far
  Shape("cylinder", {2, 1, 2}, {1, 2, 1});
  Shape("box", {0, 0.5f, 0}, {1, 1, 1});  // on the ground, nearer than the cylinder
  Draw();
  const auto& groups = renderer.frame().opaqueGroups();
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0]->mesh, platform::gfx::Primitive::Box);
  EXPECT_EQ(groups[1]->mesh, platform::gfx::Primitive::Cylinder);
  EXPECT_EQ(groups[2]->mesh, platform::gfx::Primitive::Plane);
  // Drawn first, the box still shows over the ground drawn after it.
  EXPECT_TRUE(Near(AtWorld({0, 1, 0}), kBoxLit)) << Describe(AtWorld({0, 1, 0}));
}

TEST_F(RenderTest, BlobShadowDarkensTheGroundUnderACar) {
  renderer.lightDirection = glm::vec3(0, -1, 0);
  LookFrom({0, 15, 0.01f}, {0, 0, 0});
  Shape("plane", {0, 0, 0}, {30, 0, 30});
  platform::GameObject& car = engine.CreateObject("Car");
  car.transform().SetPosition({5, 0.3f, 0});
  car.AddComponent<platform::BlobShadow>().opacity = 0.8f;
  Draw();
  const glm::u8vec4 under = AtWorld({5, 0, 0});
  const glm::u8vec4 open = AtWorld({-5, 0, 0});
  EXPECT_TRUE(Near(open, kBoxLit)) << Describe(open);
  EXPECT_LT(under.r, open.r / 2) << Describe(under) << " vs " << Describe(open);
}

TEST_F(RenderTest, ParticlesShowAsQuadsFacingTheCamera) {
  LookFrom({0, 0, -10}, {0, 0, 0});
  platform::GameObject& go = engine.CreateObject("Sparks");
  auto& ps = go.AddComponent<platform::ParticleSystem>();
  ps.playOnAwake = false;
  ps.startSpeed = 0;
  ps.startSize = 3;
  ps.startColor = glm::vec4(1, 0, 1, 1);
  ps.shape.radius = 0;
  ps.Emit(1);
  Draw();
  EXPECT_TRUE(Near(AtWorld({0, 0, 0}), {1, 0, 1, 1})) << Describe(AtWorld({0, 0, 0}));
  EXPECT_EQ(renderer.drawCalls(), 2);  // sky, particles
}

TEST_F(RenderTest, AnUnknownMeshIsReportedOnceAndSkipped) {
  platform::LogCapture log;
  Shape("teapot", {0, 0, 0}, {1, 1, 1});
  Draw();
  Draw();
  int warnings = 0;
  for (const auto& entry : log.entries())
    if (entry.text.find("unknown mesh \"teapot\"") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(renderer.drawCalls(), 1);
}

TEST_F(RenderTest, ObjectsOutsideTheViewAreCulled) {
  Shape("box", {0, 0, 0}, {1, 1, 1});
  Shape("box", {0, 0, -50}, {1, 1, 1});  // behind the camera
  Draw();
  EXPECT_EQ(renderer.frame().culledCount(), 1u);
  EXPECT_EQ(renderer.instanceCount(), 1u);
}

TEST(RendererShadersTest, CompileAsOpenGlEs3Too) {
  PELOTON_REQUIRE_GL();
  if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility"))
    GTEST_SKIP() << "this GL cannot compile ES 3.0 shaders";
  namespace s = platform::gfx::shaders;
  using platform::gl::ShaderProgram;
  const auto es = ShaderProgram::Dialect::Es;
  EXPECT_NO_THROW(ShaderProgram("lit", s::kLitVertex, s::kLitFragment, es));
  EXPECT_NO_THROW(ShaderProgram("lit held mesh", s::kLitVertex,
                                std::string(s::kHeldMeshDefine) + s::kLitFragment, es));
  EXPECT_NO_THROW(ShaderProgram("sky", s::kSkyVertex, s::kSkyFragment, es));
  EXPECT_NO_THROW(ShaderProgram("shadow", s::kShadowVertex, s::kShadowFragment, es));
  EXPECT_NO_THROW(ShaderProgram("particles", s::kParticleVertex, s::kParticleFragment, es));
  EXPECT_NO_THROW(ShaderProgram("lines", s::kLineVertex, s::kLineFragment, es));
}

// Draw calls per frame depend on the kinds of things drawn, not on how many there are.
class DrawCallsTest : public RenderTest, public ::testing::WithParamInterface<int> {};

TEST_P(DrawCallsTest, StayFlatAsBoxesMultiply) {
  LookFrom({0, 60, -60}, {0, 0, 0});
  const int count = GetParam();
  for (int i = 0; i < count; ++i) {
    platform::GameObject& box =
        Shape("box", {float(i % 32) * 1.5f - 24, 0, float(i / 32) * 1.5f - 24}, {1, 1, 1});
    box.AddComponent<platform::BlobShadow>();
  }
  Draw();
  EXPECT_EQ(renderer.drawCalls(), 3);  // sky, the boxes, their shadows
  EXPECT_EQ(renderer.instanceCount(), size_t(count) * 2 - renderer.frame().culledCount());
}

INSTANTIATE_TEST_SUITE_P(Boxes, DrawCallsTest, ::testing::Values(10, 100, 1000),
                         [](const auto& info) { return std::to_string(info.param) + "Boxes"; });

}  // namespace
}  // namespace gfxtest
