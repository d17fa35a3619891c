#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/gl/GlError.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshHolder.h"

namespace gfxtest {
namespace {

using platform::GameObject;
using platform::Mesh;
using platform::MeshHolder;
using platform::MeshRenderer;

enum class Normals { TowardCamera, AwayFromCamera, None };

// A square of side `size` in the XY plane around `centre`, seen by a camera on -z. Its two
// triangles wind clockwise on that camera's screen unless `reversed`.
Mesh Square(glm::vec3 centre, float size, bool reversed = false,
            Normals normals = Normals::TowardCamera) {
  const float h = size / 2;
  Mesh mesh;
  mesh.SetVertices({centre + glm::vec3(-h, -h, 0), centre + glm::vec3(h, -h, 0),
                    centre + glm::vec3(-h, h, 0), centre + glm::vec3(h, h, 0)});
  if (reversed) {
    mesh.SetTriangles({0, 1, 2, 2, 1, 3});
  } else {
    mesh.SetTriangles({0, 2, 1, 1, 2, 3});
  }
  if (normals != Normals::None)
    mesh.SetNormals(std::vector<glm::vec3>(
        4, glm::vec3(0, 0, normals == Normals::TowardCamera ? -1.0f : 1.0f)));
  return mesh;
}

// Objects whose MeshRenderer draws a MeshHolder's mesh, seen from -z along +z with the
// light coming from behind the camera, so a face turned to the camera shows the lit colour.
class HeldMeshTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    renderer.lightDirection = glm::vec3(0, 0, 1);
    LookFrom({0, 0, -10}, {0, 0, 0});
  }

  // The holder comes first or after the renderer: both ways the renderer finds it.
  GameObject& Held(Mesh mesh, glm::vec3 position = glm::vec3(0), bool holderFirst = true) {
    GameObject& go = engine.CreateObject("Held");
    go.transform().SetPosition(position);
    auto addHolder = [&] { go.AddComponent<MeshHolder>().mesh() = std::move(mesh); };
    if (holderFirst) addHolder();
    go.AddComponent<MeshRenderer>().material = boxMaterial;
    if (!holderFirst) addHolder();
    return go;
  }

  bool Lit(glm::vec3 world) const { return Near(AtWorld(world), kBoxLit); }
  bool Sky(glm::vec3 world) const {
    const glm::vec3 p = camera->WorldToScreenPoint(world, glm::vec2(kSize));
    return Near(AtWorld(world), SkyAt(static_cast<int>(p.y)), 8);
  }
};

TEST_F(HeldMeshTest, DrawsTheHoldersMeshInTheObjectsSpaceInsteadOfItsPrimitive) {
  for (bool holderFirst : {true, false}) {
    SCOPED_TRACE(holderFirst ? "holder added first" : "renderer added first");
    GameObject& go = Held(Square({0, 0, 0}, 2), {3, 0, 0}, holderFirst);
    go.transform().SetLocalScale({2, 1, 1});
    auto& r = *go.GetComponent<MeshRenderer>();
    // The primitive and its bounds would put a box at the origin, and its bounds alone lie
    // behind the camera: neither is used, so nothing is culled.
    r.mesh = "box";
    r.localBounds = platform::Bounds::FromCenterSize({-1.5f, 0, -30}, {2, 2, 2});
    Draw();
    EXPECT_TRUE(Lit({3, 0, 0})) << Describe(AtWorld({3, 0, 0}));
    EXPECT_TRUE(Lit({4.6f, 0.8f, 0}))
        << "scaled by its object: " << Describe(AtWorld({4.6f, 0.8f, 0}));
    EXPECT_TRUE(Sky({0, 0, 0})) << "no box: " << Describe(AtWorld({0, 0, 0}));
    EXPECT_TRUE(Sky({3, 1.5f, 0})) << Describe(AtWorld({3, 1.5f, 0}));
    EXPECT_EQ(renderer.frame().culledCount(), 0u);
    EXPECT_EQ(renderer.drawCalls(), 2);  // sky, the mesh
    EXPECT_NO_THROW(platform::gl::CheckError("drawing a held mesh"));
    engine.DestroyImmediate(go);
  }
}

TEST_F(HeldMeshTest, IsCulledByItsOwnBounds) {
  Held(Square({0, 0, 0}, 2), {0, 0, -30});  // behind the camera
  // Its object stands behind the camera too, but the mesh reaches back in front of it.
  Held(Square({0.5f, 0, 30}, 1), {0, 0, -30});
  Draw();
  EXPECT_EQ(renderer.frame().culledCount(), 1u);
  EXPECT_TRUE(Lit({0.5f, 0, 0})) << Describe(AtWorld({0.5f, 0, 0}));
}

struct SideCase {
  const char* name;
  bool reversed;
  Normals normals;
};

void PrintTo(const SideCase& c, std::ostream* os) {
  *os << c.name;
}

class HeldMeshSidesTest : public HeldMeshTest, public ::testing::WithParamInterface<SideCase> {};

// Meshes from tools wind either way and may come without normals: the face the camera sees
// is drawn and lit either way.
TEST_P(HeldMeshSidesTest, TheSideFacingTheCameraIsDrawnAndLit) {
  const SideCase& c = GetParam();
  Held(Square({0, 0, 0}, 4, c.reversed, c.normals));
  Draw();
  EXPECT_TRUE(Lit({0, 0, 0})) << Describe(AtWorld({0, 0, 0}));
  renderer.lightDirection = glm::vec3(0, 0, -1);  // now from behind the square
  Draw();
  EXPECT_TRUE(Near(AtWorld({0, 0, 0}), kBoxShade)) << Describe(AtWorld({0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Windings, HeldMeshSidesTest,
    ::testing::Values(SideCase{"Clockwise", false, Normals::TowardCamera},
                      SideCase{"CounterClockwise", true, Normals::TowardCamera},
                      SideCase{"NormalsAway", false, Normals::AwayFromCamera},
                      SideCase{"CounterClockwiseNormalsAway", true, Normals::AwayFromCamera},
                      SideCase{"NoNormals", false, Normals::None},
                      SideCase{"CounterClockwiseNoNormals", true, Normals::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeldMeshTest, IsCopiedToTheGpuOnlyAfterItChanged) {
  GameObject& go = Held(Square({0, 0, 0}, 2));
  Mesh& mesh = go.GetComponent<MeshHolder>()->mesh();
  Draw();
  EXPECT_EQ(renderer.heldMeshUploads(), 1u);
  Draw();
  Draw();
  EXPECT_EQ(renderer.heldMeshUploads(), 1u) << "a still mesh is not copied again";

  // Changed twice in one frame: copied once, and the new shape is what shows.
  mesh.SetVertices({{2, -1, 0}, {4, -1, 0}, {2, 1, 0}, {4, 1, 0}});
  mesh.RecalculateNormals();
  Draw();
  EXPECT_EQ(renderer.heldMeshUploads(), 2u);
  EXPECT_TRUE(Lit({3, 0, 0})) << Describe(AtWorld({3, 0, 0}));
  EXPECT_TRUE(Sky({-0.5f, 0, 0})) << Describe(AtWorld({-0.5f, 0, 0}));

  // Replaced by another mesh that has come to the same revision: still a change.
  Mesh other = Square({-3, 0, 0}, 2);
  while (other.revision() < mesh.revision()) other.SetVertices(other.vertices());
  ASSERT_EQ(other.revision(), mesh.revision());
  mesh = other;
  Draw();
  EXPECT_EQ(renderer.heldMeshUploads(), 3u);
  EXPECT_TRUE(Lit({-3, 0, 0})) << Describe(AtWorld({-3, 0, 0}));

  // Changed while out of view: copied when it is seen again, not before.
  go.transform().SetPosition({0, 0, -30});
  mesh.SetVertices(Square({0, 0, 0}, 3).vertices());
  Draw();
  EXPECT_EQ(renderer.heldMeshUploads(), 3u);
  go.transform().SetPosition({0, 0, 0});
  Draw();
  EXPECT_EQ(renderer.heldMeshUploads(), 4u);
}

TEST_F(HeldMeshTest, OneMeshSharedByTwoHoldersIsOneCopyAndOneDraw) {
  GameObject& a = Held(Square({0, 0, 0}, 1), {-2, 0, 0});
  GameObject& b = Held(Square({0, 0, 0}, 1), {2, 0, 0});
  b.GetComponent<MeshHolder>()->SetMesh(a.GetComponent<MeshHolder>()->sharedMesh());
  Draw();
  EXPECT_TRUE(Lit({-2, 0, 0}));
  EXPECT_TRUE(Lit({2, 0, 0}));
  EXPECT_EQ(renderer.drawCalls(), 2);  // sky, both instances of the mesh
  EXPECT_EQ(renderer.heldMeshBuffers(), 1u);
}

// Every way a held mesh stops being drawn frees its GPU copy in the next frame, and nothing
// is left pointing at what went.
struct GoneCase {
  const char* name;
  std::function<void(platform::Engine&, GameObject&)> remove;
  bool stillDrawn;  // whether the object still shows a (new) mesh
};

void PrintTo(const GoneCase& c, std::ostream* os) {
  *os << c.name;
}

class HeldMeshGoneTest : public HeldMeshTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(HeldMeshGoneTest, FreesItsCopyAndDrawsNothingInItsPlace) {
  GameObject& go = Held(Square({0, 0, 0}, 4));
  Draw();
  ASSERT_TRUE(Lit({0, 0, 0}));
  ASSERT_EQ(renderer.heldMeshBuffers(), 1u);
  GetParam().remove(engine, go);
  engine.RunFrame();  // deferred destructions happen at the end of the frame
  Draw();
  Draw();
  EXPECT_EQ(Lit({0, 0, 0}), GetParam().stillDrawn) << Describe(AtWorld({0, 0, 0}));
  if (!GetParam().stillDrawn) {
    EXPECT_TRUE(Sky({0, 0, 0})) << Describe(AtWorld({0, 0, 0}));
  }
  EXPECT_EQ(renderer.heldMeshBuffers(), GetParam().stillDrawn ? 1u : 0u);
  EXPECT_NO_THROW(platform::gl::CheckError("after the held mesh went"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HeldMeshGoneTest,
    ::testing::Values(
        GoneCase{
            "HolderDestroyed",
            [](platform::Engine& e, GameObject& go) { e.Destroy(*go.GetComponent<MeshHolder>()); },
            false},
        GoneCase{"HolderDestroyedAtOnce",
                 [](platform::Engine& e, GameObject& go) {
                   e.DestroyImmediate(*go.GetComponent<MeshHolder>());
                 },
                 false},
        GoneCase{"RendererDestroyed",
                 [](platform::Engine& e, GameObject& go) {
                   e.Destroy(*go.GetComponent<MeshRenderer>());
                 },
                 false},
        GoneCase{"RendererDisabled",
                 [](platform::Engine&, GameObject& go) {
                   go.GetComponent<MeshRenderer>()->SetEnabled(false);
                 },
                 false},
        GoneCase{"ObjectDestroyed", [](platform::Engine& e, GameObject& go) { e.Destroy(go); },
                 false},
        GoneCase{
            "MeshReplaced",
            [](platform::Engine&, GameObject& go) {
              go.GetComponent<MeshHolder>()->SetMesh(std::make_shared<Mesh>(Square({0, 0, 0}, 2)));
            },
            true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeldMeshTest, AHolderAddedAfterTheOldOneWasDestroyedIsDrawn) {
  GameObject& go = Held(Square({0, 0, 0}, 4));
  engine.DestroyImmediate(*go.GetComponent<MeshHolder>());
  Draw();
  EXPECT_TRUE(Sky({0, 0, 0}));
  go.AddComponent<MeshHolder>().mesh() = Square({0, 0, 0}, 4);
  Draw();
  EXPECT_TRUE(Lit({0, 0, 0})) << Describe(AtWorld({0, 0, 0}));
}

}  // namespace
}  // namespace gfxtest
