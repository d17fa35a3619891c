/*
 * Checks that a polygon collider's outline is turned into a displayed mesh, and that the mesh is
 * rebuilt just when the outline changes. The main fixture builds one object with collider, mesh
 * holder, renderer and display component, and the tests change the collider, run frames and look
 * at the mesh the holder then has. The triangulation is also checked directly, and a parameterized
 * suite leaves out one required component at a time and expects logged errors.
 */
#include "prototype/DisplayPolygonCollider2D.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/MeshRenderer.h"
#include "prototype/Triangulator.h"

using namespace platform;

namespace {

// Unit square listed counter-clockwise; the point order matters, since mesh vertices are compared
// with it index by index.
const std::vector<glm::vec2> kSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

class DisplayPolygonTest : public ::testing::Test {
 protected:
  // The object is assembled detached and adopted last, so the collider already has its points and
  // the other components are in place when the display component starts up.
  DisplayPolygonTest() {
    auto go = GameObject::CreateDetached("Shape");
    collider = &go->AddComponent<PolygonCollider2D>();
    collider->SetPoints(kSquare);
    holder = &go->AddComponent<MeshHolder>();
    renderer = &go->AddComponent<MeshRenderer>();
    display = &go->AddComponent<DisplayPolygonCollider2D>();
    display->material =
        Asset<Material>(std::make_shared<const Material>("materials/x.json"), "materials/x.json");
    engine.Adopt(std::move(go));
  }

  // Raw address of the current mesh. Tests compare addresses to tell a rebuild from a mesh left
  // alone, even when both would hold equal vertices.
  const Mesh* Shown() const { return holder->sharedMesh().get(); }

  Engine engine;
  // Borrowed pointers: the engine owns the object after adoption, so they are valid only while
  // that object lives.
  PolygonCollider2D* collider = nullptr;
  MeshHolder* holder = nullptr;
  MeshRenderer* renderer = nullptr;
  DisplayPolygonCollider2D* display = nullptr;
};

}  // namespace

TEST(TriangulatorTest, ACounterClockwiseSquareGivesTwoTrianglesOfItsFourPoints) {
  const std::vector<int> indices = Tolvane::Helpers::Triangulator::Triangulate(kSquare);
  // Four points make two triangles of three indices each, hence 6, and each index must refer to
  // one of points 0 to 3.
  ASSERT_EQ(indices.size(), 6u);
  for (int i : indices) {
    EXPECT_GE(i, 0);
    EXPECT_LE(i, 3);
  }
  EXPECT_FLOAT_EQ(Tolvane::Helpers::Triangulator::Area(kSquare), 1);
}

TEST_F(DisplayPolygonTest, TheMeshIsTheFilledOutlineFacingTheCamera) {
  engine.RunFrames(1);
  const Mesh& mesh = *Shown();
  ASSERT_EQ(mesh.vertices().size(), 4u);
  for (size_t i = 0; i < kSquare.size(); ++i)
    EXPECT_EQ(mesh.vertices()[i], glm::vec3(kSquare[i], 0));
  EXPECT_EQ(mesh.triangles(), Tolvane::Helpers::Triangulator::Triangulate(kSquare));
  // Normals along -z face a viewer who stands at negative z and looks along +z.
  for (const glm::vec3& n : mesh.normals()) EXPECT_EQ(n, glm::vec3(0, 0, -1));
  EXPECT_EQ(renderer->material, display->material);
}

// Built at the start-up, again in the first frame (nothing was recorded yet), then only when
// a point moves or the count changes: each build hands the holder a new mesh.
TEST_F(DisplayPolygonTest, RebuildsOnlyWhenThePointsChange) {
  engine.StepPhysics();  // runs the start-ups only
  const Mesh* atStart = Shown();
  ASSERT_EQ(atStart->triangles().size(), 6u);
  engine.RunFrames(1);
  const Mesh* firstFrame = Shown();
  EXPECT_NE(firstFrame, atStart);
  // The recorded points are optional: empty means no frame has compared yet, which is why the
  // first frame builds again although the outline is the same.
  ASSERT_TRUE(display->oldPoints.has_value());
  EXPECT_EQ(*display->oldPoints, kSquare);
  engine.RunFrames(3);
  EXPECT_EQ(Shown(), firstFrame);

  collider->SetPoints(kSquare);  // the same values: no change
  engine.RunFrames(1);
  EXPECT_EQ(Shown(), firstFrame);

  std::vector<glm::vec2> moved = kSquare;
  // The step is small but survives rounding: floats just above 1 are about 1.2e-7 apart, so 1 +
  // 1e-6 is a different value from 1.
  moved[2].y += 1e-6f;  // exact comparison: a hair counts
  collider->SetPoints(moved);
  engine.RunFrames(1);
  const Mesh* afterMove = Shown();
  EXPECT_NE(afterMove, firstFrame);
  EXPECT_EQ(afterMove->vertices()[2].y, moved[2].y);
  engine.RunFrames(1);
  EXPECT_EQ(Shown(), afterMove);

  // The new point lies left of the edge from (0, 1) back to (0, 0), so the outline stays simple
  // and counter-clockwise. Five points give 5 - 2 = 3 triangles, or 9 indices.
  moved.push_back({-0.5f, 0.5f});
  collider->SetPoints(moved);
  engine.RunFrames(1);
  EXPECT_NE(Shown(), afterMove);
  EXPECT_EQ(Shown()->vertices().size(), 5u);
  EXPECT_EQ(Shown()->triangles().size(), 9u);
}

struct MissingCase {
  const char* name;
  const char* missing;
};

void PrintTo(const MissingCase& c, std::ostream* os) {
  *os << c.name;
}

class DisplayPolygonMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(DisplayPolygonMissing, EachFrameFailsNamingWhatIsMissing) {
  const std::string missing = GetParam().missing;
  // Capturing begins before the object is adopted, so errors logged during start-up are counted as
  // well.
  LogCapture log;
  Engine engine;
  auto go = GameObject::CreateDetached("Shape");
  if (missing != "PolygonCollider2D") go->AddComponent<PolygonCollider2D>();
  if (missing != "MeshHolder") go->AddComponent<MeshHolder>();
  if (missing != "MeshRenderer") go->AddComponent<MeshRenderer>();
  go->AddComponent<DisplayPolygonCollider2D>();
  engine.Adopt(std::move(go));
  engine.RunFrames(2);
  // Two frames must give at least one error each; the count is a lower bound because start-up may
  // log its own.
  EXPECT_GE(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "missing component \"" + missing + "\" on scene object \"Shape\""));
}

INSTANTIATE_TEST_SUITE_P(Parts, DisplayPolygonMissing,
                         ::testing::Values(MissingCase{"Collider", "PolygonCollider2D"},
                                           MissingCase{"Holder", "MeshHolder"},
                                           MissingCase{"Renderer", "MeshRenderer"}),
                         [](const auto& info) { return std::string(info.param.name); });
