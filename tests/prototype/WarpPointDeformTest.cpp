/*
 * Checks that a warp bends a mesh by its control points: a vertex has one weight per point,
 * falling with distance, and moves by the weighted mean of the points' displacements times a
 * multiplier. The WarpTest fixture builds a target mesh and a warp in one engine. Tests add points
 * as children of the warp, let a frame or CalculateWeights() record the rest state, move the
 * points, then let a frame or DeformMesh() bend the mesh. That order matters, because points moved
 * before the weights are taken count as being at rest. The later tests cover failed calculations,
 * loading from JSON and a drawn frame.
 */
#include "prototype/WarpPointDeform.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"
#include "platform/content/ObjectReader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/RenderFixture.h"
#include "platform/gfx/Snapshot.h"
#include "platform/gl/GlError.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/Spline.h"
#include "prototype/PrototypeWarpRegistration.h"

namespace {

using platform::GameObject;
using platform::MeshHolder;
using platform::Transform;
using Tolvane::WarpPointDeform;

// Compares by distance because positions pass through a turned and scaled transform and back,
// which rounds them. A NaN coordinate fails too, since a NaN distance is not less than the
// tolerance.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what,
                float tolerance = 1e-4f) {
  EXPECT_LT(glm::distance(actual, expected), tolerance)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
      << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// A warp whose target stands moved, turned and scaled away from the warp's own object, so
// that every position must be carried into the target's space.
class WarpTest : public ::testing::Test {
 public:
  // With a scale of 2 and a turn of 30 degrees, a displacement taken in world space would come out
  // with the wrong length and direction: 0.4 in the target's space is 0.8 in the world.
  WarpTest() {
    meshObject.transform().SetPosition({5, 1, 0});
    meshObject.transform().SetEulerAngles({0, 0, 30});
    meshObject.transform().SetLocalScale({2, 2, 2});
    warpObject.transform().SetPosition({-3, 0, 2});
    warpObject.transform().SetEulerAngles({0, 20, 0});
    warp.target = &holder;
  }

  // A control point standing at `local` in the target's space.
  Transform& AddPoint(glm::vec3 local) {
    // The parent is set before the world position, so the warp's own offset and turn do not shift
    // the point afterwards. Being a child of the warp is what makes the object a control point,
    // and the order of these calls gives the point's index in the weight tables.
    Transform& t = engine.CreateObject("Point").transform();
    t.SetParent(&warpObject.transform());
    t.SetPosition(meshObject.transform().TransformPoint(local));
    return t;
  }
  // Takes the new place in the target's space, so the displacement a test expects is simply the
  // new local position minus the old one.
  void MoveTo(Transform& point, glm::vec3 local) {
    point.SetPosition(meshObject.transform().TransformPoint(local));
  }
  // Refers to the live vertices, which the next deformation changes. A test that compares before
  // and after must store a copy.
  const std::vector<glm::vec3>& Vertices() const { return holder.mesh().vertices(); }

  // Must stay the first member: the objects and components below are references into this engine,
  // and members are initialised in the order they are declared.
  platform::Engine engine;
  GameObject& meshObject = engine.CreateObject("Grid");
  MeshHolder& holder = meshObject.AddComponent<MeshHolder>();
  GameObject& warpObject = engine.CreateObject("Warp");
  WarpPointDeform& warp = warpObject.AddComponent<WarpPointDeform>();
};

// A bare component, attached to no object. It starts dirty, so the first CalculateWeights() is not
// skipped.
TEST_F(WarpTest, StartsWithTheDefaults) {
  const WarpPointDeform fresh;
  EXPECT_TRUE(fresh.calculateWeightsOnStart);
  EXPECT_TRUE(fresh.autoRecalculateWeights);
  EXPECT_TRUE(fresh.deformMeshOnUpdate);
  EXPECT_FALSE(fresh.recalculateNormalsOnDeform);
  EXPECT_EQ(fresh.multiplier, 1);
  EXPECT_EQ(fresh.power, 1);
  EXPECT_TRUE(fresh.isDirty);
  EXPECT_TRUE(fresh.weights.empty());
}

class WarpPowerTest : public WarpTest, public ::testing::WithParamInterface<float> {};

// Vertex 0 is twice as far from A as from B: A's weight is B's times (1/2)^power.
TEST_P(WarpPowerTest, AWeightFallsWithTheDistanceRaisedToThePower) {
  const float power = GetParam();
  // Vertex 0 lies 2 from A and 1 from B. For power 2 its weights are 1/4 and 1, a ratio of 0.25,
  // and for power 0.5 the ratio is about 0.707.
  holder.mesh().SetVertices({{0, 0, 0}, {0, 3, 0}, {1, 0, 0}});
  AddPoint({2, 0, 0});   // A
  AddPoint({-1, 0, 0});  // B
  warp.power = power;
  engine.RunFrame();  // the start-up step works the weights out
  ASSERT_FALSE(warp.isDirty);
  // One weight for each pair of vertex and point: 3 vertices times 2 points.
  ASSERT_EQ(warp.weights.size(), 3u * 2u);
  EXPECT_NEAR(warp.Weight(0, 0) / warp.Weight(0, 1), std::pow(0.5f, power), 1e-5f);
  // At distance 1 the weight is 1 whatever the power, which pins the absolute scale that the
  // ratios leave open.
  EXPECT_NEAR(warp.Weight(0, 1), 1.0f, 1e-5f);
  // Vertex 2 lies 1 from A and 2 from B: the other way round.
  EXPECT_NEAR(warp.Weight(2, 1) / warp.Weight(2, 0), std::pow(0.5f, power), 1e-5f);
  ExpectNear(warp.originalPointsPositions[0], {2, 0, 0}, "A in the target's space");
  ExpectNear(warp.originalPointsPositions[1], {-1, 0, 0}, "B in the target's space");
  EXPECT_EQ(warp.originalVertices, Vertices());
}

INSTANTIATE_TEST_SUITE_P(Powers, WarpPowerTest, ::testing::Values(0.5f, 1.0f, 2.0f, 3.0f),
                         [](const auto& info) {
                           // Test names may hold neither a dot nor a repeat, so the power is
                           // multiplied by ten before it is cut to an integer: 0.5 becomes Power5
                           // and 1 becomes Power10.
                           return "Power" + std::to_string(static_cast<int>(info.param * 10));
                         });

// With a single point the weighted mean is that point's displacement, however far away the vertex
// lies. For the multiplier -2 the displacement (0.4, 0.1, 0.25) moves each vertex by (-0.8, -0.2,
// -0.5).
TEST_F(WarpTest, OneControlPointMovesEveryVertexByItsDisplacementTimesTheMultiplier) {
  holder.mesh() = platform::MakeGridMesh(3, {2, 2});
  Transform& point = AddPoint({0.3f, -0.2f, 0});
  engine.RunFrame();
  const std::vector<glm::vec3> before = Vertices();
  for (float multiplier : {1.0f, 0.5f, -2.0f}) {
    warp.multiplier = multiplier;
    // The point goes to the same place in each pass, so only the multiplier differs. The expected
    // shape is still built on `before`, which would fail if a pass started from the previous
    // pass's result.
    MoveTo(point, {0.3f + 0.4f, -0.2f + 0.1f, 0.25f});
    engine.RunFrame();
    for (size_t i = 0; i < before.size(); ++i)
      ExpectNear(Vertices()[i], before[i] + glm::vec3(0.4f, 0.1f, 0.25f) * multiplier,
                 "vertex " + std::to_string(i) + " with multiplier " + std::to_string(multiplier));
  }
}

TEST_F(WarpTest, PointsBackWhereTheyWereRestoreTheShapeExactlyAndNothingAccumulates) {
  holder.mesh() = platform::MakeGridMesh(4, {2, 2});
  std::vector<Transform*> points = {&AddPoint({-1, -1, 0}), &AddPoint({1, 0.2f, 0}),
                                    &AddPoint({0.1f, 0.7f, 0.3f})};
  std::vector<glm::vec3> placed;
  // Local positions are stored as they are, because the final comparison is exact. Going back
  // through MoveTo() would send them through the transforms again and could change the last bits.
  for (Transform* p : points) placed.push_back(p->localPosition());
  engine.RunFrame();
  const std::vector<glm::vec3> shape = Vertices();

  MoveTo(*points[0], {-1.5f, -1, 0});
  MoveTo(*points[2], {0.1f, 1.2f, -0.4f});
  engine.RunFrame();
  const std::vector<glm::vec3> bent = Vertices();
  EXPECT_NE(bent, shape);
  engine.RunFrames(3);
  EXPECT_EQ(Vertices(), bent) << "each frame starts again from the weight-time shape";

  for (size_t k = 0; k < points.size(); ++k) points[k]->SetLocalPosition(placed[k]);
  engine.RunFrame();
  EXPECT_EQ(Vertices(), shape);
}

// Recalculating takes the bent shape and the points' present places as the new rest state. The
// displacements therefore become zero and the mesh stays bent instead of springing back to the
// flat grid.
TEST_F(WarpTest, ANewControlPointGivesNewWeightsInTheNextFrameFromTheCurrentShape) {
  holder.mesh() = platform::MakeGridMesh(2, {2, 2});
  Transform& a = AddPoint({-1, -1, 0});
  AddPoint({1, 1, 0});
  engine.RunFrame();
  MoveTo(a, {-1.5f, -1.2f, 0});
  engine.RunFrame();
  const std::vector<glm::vec3> bent = Vertices();

  AddPoint({0.5f, -0.5f, 0});
  EXPECT_TRUE(warp.IsDirty());
  engine.RunFrame();
  EXPECT_FALSE(warp.IsDirty());
  // A grid of 2 x 2 cells has 3 x 3 = 9 vertices, now weighed against 3 points.
  EXPECT_EQ(warp.weights.size(), 9u * 3u);
  EXPECT_EQ(warp.originalVertices, bent) << "measured from the bent shape, not the first one";
  ASSERT_EQ(warp.originalPointsPositions.size(), 3u);
  ExpectNear(warp.originalPointsPositions[0], {-1.5f, -1.2f, 0}, "A where it stands now");
  ExpectNear(warp.originalPointsPositions[2], {0.5f, -0.5f, 0}, "the new point");
  EXPECT_EQ(Vertices(), bent) << "nothing moved since the new weights";
}

// IsDirty() compares counts, not positions. Moving a point must leave it false, as otherwise each
// bend would trigger new weights and lose the rest state it is measured from.
TEST_F(WarpTest, MovingVerticesOrPointsDoesNotMakeTheWeightsDirtyButChangingACountDoes) {
  holder.mesh() = platform::MakeGridMesh(2, {2, 2});
  Transform& a = AddPoint({0, 0, 0});
  warp.CalculateWeights();
  EXPECT_FALSE(warp.IsDirty());
  MoveTo(a, {1, 1, 1});
  std::vector<glm::vec3> moved = Vertices();
  moved[0].x += 1;
  holder.mesh().SetVertices(moved);
  EXPECT_FALSE(warp.IsDirty());
  // Drops the mesh from 9 vertices to 8 while the weights are still for 9.
  moved.pop_back();
  holder.mesh().SetVertices(moved);
  EXPECT_TRUE(warp.IsDirty());
}

TEST_F(WarpTest, WithoutAutomaticRecalculationStaleWeightsLeaveTheMeshAndSaySoOnce) {
  holder.mesh() = platform::MakeGridMesh(2, {2, 2});
  AddPoint({0, 0, 0});
  warp.autoRecalculateWeights = false;
  // Automatic recalculation is off, yet this frame still computes weights, because
  // calculateWeightsOnStart is a separate setting.
  engine.RunFrame();
  Transform& b = AddPoint({1, 0, 0});
  MoveTo(b, {2, 0, 0});
  const std::vector<glm::vec3> shape = Vertices();
  // Capturing starts once the weights are stale, so the count below covers just the three frames
  // that follow.
  platform::LogCapture log;
  engine.RunFrames(3);
  EXPECT_EQ(Vertices(), shape);
  EXPECT_EQ(warp.weights.size(), 9u);
  int warnings = 0;
  for (const auto& entry : log.entries())
    if (entry.text.find("WarpPointDeform on \"Warp\": the weights are for 9 vertices and 1 "
                        "control point, the mesh has 9 vertices and there are 2 control "
                        "points") != std::string::npos)
      ++warnings;
  EXPECT_EQ(warnings, 1);
  // A direct call throws where the frame update merely warned, and it too leaves the vertices
  // untouched.
  EXPECT_THROW(warp.DeformMesh(), std::logic_error);
  EXPECT_EQ(Vertices(), shape);
}

// Exactly on a vertex only where no turn or scale rounds the positions: both objects plain.
class WarpOnVertexTest : public WarpTest, public ::testing::WithParamInterface<float> {
 public:
  // Runs after the WarpTest constructor and overrides the poses set there. With identity
  // transforms a point placed at a vertex is at distance exactly 0, which the checks for infinite
  // weights depend on.
  WarpOnVertexTest() {
    meshObject.transform().SetPosition({0, 0, 0});
    meshObject.transform().SetEulerAngles({0, 0, 0});
    meshObject.transform().SetLocalScale({1, 1, 1});
    warpObject.transform().SetPosition({0, 0, 0});
    warpObject.transform().SetEulerAngles({0, 0, 0});
  }
};

TEST_P(WarpOnVertexTest, AControlPointOnAVertexMovesThatVertexByItsOwnDisplacement) {
  holder.mesh() = platform::MakeGridMesh(2, {2, 2});  // vertex 4 is the centre, 8 a corner
  Transform& centre = AddPoint({0, 0, 0});
  AddPoint({1, 1, 0});  // stays where it is
  AddPoint({-0.5f, 0.5f, 0});
  warp.power = GetParam();
  warp.multiplier = 2;
  warp.CalculateWeights();
  // Expected for power 0 as well, where the plain formula would give 1, so a distance of zero has
  // to be handled apart from the power.
  EXPECT_TRUE(std::isinf(warp.Weight(4, 0)));
  EXPECT_TRUE(std::isinf(warp.Weight(8, 1)));
  const std::vector<glm::vec3> shape = Vertices();
  MoveTo(centre, {0.25f, -0.1f, 0.5f});
  warp.DeformMesh();
  // The displacement (0.25, -0.1, 0.5) times the multiplier 2. The centre started at the origin,
  // so this is also its final position.
  ExpectNear(Vertices()[4], glm::vec3(0.5f, -0.2f, 1.0f), "the centre, under its point");
  EXPECT_EQ(Vertices()[8], shape[8]) << "under a point that did not move";
  // Dividing infinity by infinity gives NaN, so a vertex with an infinite weight cannot go through
  // the ordinary weighted mean.
  for (size_t i = 0; i < Vertices().size(); ++i) {
    const glm::vec3 v = Vertices()[i];
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Powers, WarpOnVertexTest, ::testing::Values(0.0f, 1.0f, 2.0f, 8.0f),
                         [](const auto& info) {
                           return "Power" + std::to_string(static_cast<int>(info.param));
                         });

TEST_F(WarpTest, AControlPointAHairFromAVertexAlmostOwnsIt) {
  holder.mesh() = platform::MakeGridMesh(2, {2, 2});
  Transform& hair = AddPoint({1e-6f, 0, 0});
  AddPoint({1, 1, 0});
  // At a distance of 1e-6 the weight is nominally (1e6)^8 = 1e48, while a float ends near 3.4e38.
  // The result must still be finite, with the near point's displacement of 0.5 outweighing the
  // resting point at the corner.
  warp.power = 8;  // a weight far past float's range
  warp.CalculateWeights();
  MoveTo(hair, {1e-6f + 0.5f, 0, 0});
  warp.DeformMesh();
  ExpectNear(Vertices()[4], {0.5f, 0, 0}, "the centre", 1e-3f);
  for (const glm::vec3& v : Vertices())
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

// Both points are placed by the same arithmetic, so they are equally far from the vertex even if
// rounding leaves a tiny gap. Equal weights turn (1, 0, 0) and (0, 1, 0) into (0.5, 0.5, 0).
TEST_F(WarpTest, TwoControlPointsOnOneVertexMoveItByTheMeanOfTheirDisplacements) {
  holder.mesh().SetVertices({{0, 0, 0}, {1, 0, 0}});
  Transform& a = AddPoint({0, 0, 0});
  Transform& b = AddPoint({0, 0, 0});
  warp.CalculateWeights();
  MoveTo(a, {1, 0, 0});
  MoveTo(b, {0, 1, 0});
  warp.DeformMesh();
  ExpectNear(Vertices()[0], {0.5f, 0.5f, 0}, "the shared vertex");
}

TEST_F(WarpTest, NormalsAreRecalculatedOnlyWhenAsked) {
  for (bool recalculate : {false, true}) {
    SCOPED_TRACE(recalculate ? "recalculated" : "kept");
    holder.mesh() = platform::MakeGridMesh(2, {2, 2});
    // Both passes share the fixture's objects, so the points are added in the first pass and
    // reused in the second. Adding them again would change the weights.
    if (warpObject.transform().childCount() == 0) {
      AddPoint({0, 0, 0});
      AddPoint({1, 1, 0});
    }
    MoveTo(*warpObject.transform().GetChild(0), {0, 0, 0});
    // The first pass cleared the flag, and CalculateWeights() does nothing while it is clear.
    // Without this line the second pass would bend from the rest state recorded in the first.
    warp.isDirty = true;
    warp.CalculateWeights();
    warp.recalculateNormalsOnDeform = recalculate;
    MoveTo(*warpObject.transform().GetChild(0), {0, 0, 1});  // the centre rises out of the plane
    warp.DeformMesh();
    float turned = 0;  // the most any normal turned from facing -z
    for (const glm::vec3& n : holder.mesh().normals())
      turned = std::max(turned, glm::distance(n, glm::vec3(0, 0, -1)));
    if (recalculate) {
      EXPECT_GT(turned, 0.3f);
    } else {
      // Exactly zero, since normals that are not recalculated must not be touched at all.
      EXPECT_EQ(turned, 0.0f);
    }
  }
}

// Nothing to weigh: the error has no text, and the last good tables stay as they were.
struct FailCase {
  const char* name;
  // A plain function pointer, which the lambdas below can convert to because they capture nothing.
  // They reach into the fixture through its public members.
  void (*breakIt)(WarpTest&);
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const FailCase& c, std::ostream* os) {
  *os << c.name;
}

class WarpFailureTest : public WarpTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(WarpFailureTest, CalculatingFailsWithoutATextAndStoresNothing) {
  holder.mesh() = platform::MakeGridMesh(2, {2, 2});
  AddPoint({0, 0, 0});
  warp.CalculateWeights();
  // Copies of a good result, taken before the breakage. Afterwards just the warp's own tables are
  // read, because in the TargetDestroyed case the mesh no longer exists.
  const std::vector<float> weights = warp.weights;
  const std::vector<glm::vec3> points = warp.originalPointsPositions;
  const std::vector<glm::vec3> vertices = warp.originalVertices;

  GetParam().breakIt(*this);
  // Without the flag CalculateWeights() would return early and the failure would not be reached.
  warp.isDirty = true;
  try {
    warp.CalculateWeights();
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "");
  }
  EXPECT_TRUE(warp.isDirty);
  EXPECT_EQ(warp.weights, weights);
  EXPECT_EQ(warp.originalPointsPositions, points);
  EXPECT_EQ(warp.originalVertices, vertices);
  EXPECT_TRUE(warp.IsDirty());
}

INSTANTIATE_TEST_SUITE_P(
    Causes, WarpFailureTest,
    ::testing::Values(FailCase{"NoTarget", [](WarpTest& t) { t.warp.target = nullptr; }},
                      FailCase{"TargetDestroyed",
                               [](WarpTest& t) { t.engine.DestroyImmediate(t.meshObject); }},
                      FailCase{"NoControlPoints",
                               [](WarpTest& t) {
                                 t.engine.DestroyImmediate(
                                     t.warpObject.transform().GetChild(0)->gameObject());
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WarpTest, WhenCalculatingIsNotDirtyItDoesNothing) {
  holder.mesh() = platform::MakeGridMesh(2, {2, 2});
  AddPoint({0, 0, 0});
  warp.CalculateWeights();
  // A recalculation for two points would give 18 weights instead of these 9, so the comparison
  // below would notice it.
  const std::vector<float> weights = warp.weights;
  AddPoint({1, 0, 0});
  warp.CalculateWeights();  // the count changed, but `isDirty` was not set
  EXPECT_EQ(warp.weights, weights);
}

TEST_F(WarpTest, AFailedStartIsLoggedOnceAndTriedAgainWhenAPointComes) {
  holder.mesh() = platform::MakeGridMesh(2, {2, 2});
  platform::LogCapture log;
  // The warp has no control points yet, so the start-up calculation fails in the first frame. The
  // remaining four frames must not repeat the error.
  engine.RunFrames(5);
  int errors = 0;
  for (const auto& entry : log.entries()) errors += entry.level == platform::LogLevel::Error;
  EXPECT_EQ(errors, 1) << "not once a frame";
  EXPECT_TRUE(warp.weights.empty());

  // The changed point count is what prompts another attempt, through the automatic recalculation
  // that is on by default.
  AddPoint({0.5f, 0, 0});
  engine.RunFrame();
  EXPECT_FALSE(warp.IsDirty());
  EXPECT_EQ(warp.weights.size(), 9u);
}

// This warp has no weights either, so the expected message also shows that the target is checked
// before stale weights are reported.
TEST_F(WarpTest, WithoutATargetDeformingSaysWhatIsMissing) {
  warp.target = nullptr;
  try {
    warp.DeformMesh();
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "WarpPointDeform on \"Warp\": missing target MeshHolder");
  }
}

TEST(WarpContentTest, LoadsItsSettingsAndTargetAndRefusesTheComputedState) {
  platform::Engine engine;
  // Both registrations must come before ReadPrefab(), which looks up component types by the names
  // used in the JSON.
  RegisterPrototypeWarpComponents();
  platform::RegisterRenderComponents();
  const auto rig = nlohmann::json::parse(R"({
    "name": "Rig",
    "children": [
      {"name": "Grid", "components": [{"type": "MeshHolder", "gridCells": 2}]},
      {"name": "Warp",
       "components": [{"type": "WarpPointDeform", "target": "Grid",
                       "autoRecalculateWeights": false, "recalculateNormalsOnDeform": true,
                       "multiplier": 0.5, "power": 2}],
       "children": [{"name": "A"}, {"name": "B", "transform": {"position": [1, 0, 0]}}]}
    ]
  })");
  GameObject& root = engine.Adopt(platform::ReadPrefab(rig, "inline.json"));
  auto* warp = root.transform().Find("Warp")->gameObject().GetComponent<WarpPointDeform>();
  ASSERT_NE(warp, nullptr);
  // The JSON names an object, and loading resolves that name to the MeshHolder component on it.
  EXPECT_EQ(warp->target.get(),
            root.transform().Find("Grid")->gameObject().GetComponent<MeshHolder>());
  EXPECT_TRUE(warp->calculateWeightsOnStart);
  EXPECT_FALSE(warp->autoRecalculateWeights);
  EXPECT_TRUE(warp->recalculateNormalsOnDeform);
  EXPECT_EQ(warp->multiplier, 0.5f);
  EXPECT_EQ(warp->power, 2.0f);
  engine.RunFrame();
  // The 2 x 2 cells give 9 vertices, and the children A and B are the two points. The weights
  // exist after one frame because calculateWeightsOnStart kept its default of true.
  EXPECT_EQ(warp->weights.size(), 9u * 2u);

  for (const char* computed :
       {"weights", "isDirty", "originalPointsPositions", "originalVertices"}) {
    SCOPED_TRACE(computed);
    // Parsed anew for each name, so the document holds one computed field at a time and the error
    // can be matched to that field.
    auto broken =
        nlohmann::json::parse(R"({"name": "Warp", "components": [{"type": "WarpPointDeform"}]})");
    broken["components"][0][computed] = nlohmann::json::array();
    try {
      platform::ReadPrefab(broken, "warp.json");
      ADD_FAILURE() << "accepted";
    } catch (const platform::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("WarpPointDeform.") + computed),
                std::string::npos)
          << e.what();
    }
  }
}

// What the prototype tools draw, seen as a person would: a filled polygon with a loop around
// it, and a grid bent by its control points. With PELOTON_SNAPSHOT_DIR set the frame is
// written there as warp.png.
class WarpLookTest : public gfxtest::RenderTest {
 protected:
  WarpLookTest() { size_ = {320, 240}; }

  // The background colour depends on the height in the image, so the point is projected first to
  // find its row, and the pixel is compared with the sky colour of that row. It reads the last
  // drawn frame, so Draw() has to come first.
  bool Sky(glm::vec3 world) const {
    const glm::vec3 p = camera->WorldToScreenPoint(world, glm::vec2(size_));
    return gfxtest::Near(AtWorld(world), gfxtest::SkyAt(static_cast<int>(p.y), size_.y), 8);
  }
};

// Draws the scene at rest and again after bending, and reads the same world point both times: sky
// at first, covered by the grid later.
TEST_F(WarpLookTest, APolygonItsOutlineAndABentGridShow) {
  const glm::vec4 green(0.1f, 0.7f, 0.2f, 1);
  const glm::vec4 outline(1, 0, 1, 1);
  // Grazing from the left, so the bulge shows its shaded side.
  renderer.lightDirection = glm::normalize(glm::vec3(1, -0.2f, 0.5f));
  // The camera stands on the -z side, so surfaces meant to be seen face -z and a negative z
  // displacement comes toward the viewer.
  LookFrom({0, 0, -14}, {0, 0, 0});

  // A hexagon, filled as a fan from its centre.
  GameObject& polygon = engine.CreateObject("Polygon");
  polygon.transform().SetPosition({-4, 0, 0});
  platform::Mesh hexagon;
  std::vector<glm::vec3> corners = {{0, 0, 0}};
  std::vector<int> fan;
  for (int k = 0; k < 6; ++k) {
    const float a = glm::radians(60.0f * static_cast<float>(k));
    corners.emplace_back(2 * std::cos(a), 2 * std::sin(a), 0);
    // Vertex 0 is the centre and 1 to 6 are the corners. The modulo closes the fan: for k = 5 the
    // triangle is 0, 1, 6. Naming the later corner first makes the cross product of the edges
    // point to -z, toward the camera.
    fan.insert(fan.end(), {0, 1 + (k + 1) % 6, 1 + k});
  }
  hexagon.SetVertices(corners);
  hexagon.SetTriangles(fan);
  polygon.AddComponent<MeshHolder>().mesh() = std::move(hexagon);
  polygon.AddComponent<platform::MeshRenderer>().material = platform::Asset<platform::Material>(
      std::make_shared<platform::Material>("green", "toon", green), "green");
  auto& loop = polygon.AddComponent<platform::Spline>();
  for (int k = 0; k < 6; ++k) {
    // Turned by 30 degrees against the hexagon, so the loop's edges face the hexagon's corners.
    // Even a straight edge passes 2.6 * cos(30°), about 2.25, from the centre, clear of the
    // corners at radius 2.
    const float a = glm::radians(60.0f * static_cast<float>(k) + 30.0f);
    loop.points.emplace_back(2.6f * std::cos(a), 2.6f * std::sin(a), 0);
  }
  loop.closed = true;
  loop.width = 4;
  loop.color = outline;

  // A grid of 12 x 12 cells with control points at its corners and its centre.
  GameObject& grid = engine.CreateObject("Grid");
  grid.transform().SetPosition({3.5f, 0, 0});
  auto& gridHolder = grid.AddComponent<MeshHolder>();
  gridHolder.gridCells = 12;
  gridHolder.gridSize = {5, 5};
  gridHolder.mesh() = platform::MakeGridMesh(12, {5, 5});
  grid.AddComponent<platform::MeshRenderer>().material = boxMaterial;
  GameObject& rig = engine.CreateObject("Warp");
  auto& bend = rig.AddComponent<WarpPointDeform>();
  bend.target = &gridHolder;
  // Otherwise the pushed-out middle would keep the flat grid's normals and be shaded as if it were
  // still flat.
  bend.recalculateNormalsOnDeform = true;
  bend.power = 2;
  std::vector<Transform*> points;
  for (glm::vec3 local : {glm::vec3(-2.5f, -2.5f, 0), glm::vec3(2.5f, -2.5f, 0),
                          glm::vec3(-2.5f, 2.5f, 0), glm::vec3(2.5f, 2.5f, 0), glm::vec3(0)}) {
    Transform& t = engine.CreateObject("Point").transform();
    t.SetParent(&rig.transform());
    // The rig stays at the origin while the grid stands at x = 3.5, so local grid positions must
    // go through the grid's transform to land on its corners and centre.
    t.SetPosition(grid.transform().TransformPoint(local));
    points.push_back(&t);
  }
  // Records the weights with the points at rest. If the points were moved first, their new places
  // would become the rest state and the grid would not bend.
  engine.RunFrame();
  Draw();
  // The grid's corner is at (6, 2.5), so this point at (6.6, 3.1) lies just outside the flat grid.
  const glm::vec3 pastTheCorner(3.5f + 2.5f + 0.6f, 2.5f + 0.6f, 0);
  EXPECT_TRUE(Sky(pastTheCorner)) << gfxtest::Describe(AtWorld(pastTheCorner));

  // The top right corner pulled out, the middle pushed toward the camera and aside.
  points[3]->SetPosition(grid.transform().TransformPoint({3.5f, 3.5f, 0}));
  // The corner point moved by (1, 1, 0) and carries the vertex beneath it to (7, 3.5), beyond the
  // probe at (6.6, 3.1). This centre point moves by (0.8, 0.5, -3).
  points[4]->SetPosition(grid.transform().TransformPoint({0.8f, 0.5f, -3}));
  engine.RunFrame();
  Draw();
  gfxtest::SaveSnapshot("warp", Pixels(), size_);
  EXPECT_NO_THROW(platform::gl::CheckError("the prototype frame"));

  // The wide tolerance of 40 leaves room for the lighting to change the green. The probe is the
  // hexagon's centre.
  EXPECT_TRUE(gfxtest::Near(AtWorld({-4, 0, 0}), green, 40))
      << "the polygon: " << gfxtest::Describe(AtWorld({-4, 0, 0}));
  const glm::vec3 onLoop = polygon.transform().TransformPoint(loop.points[0]);
  EXPECT_TRUE(gfxtest::Near(AtWorld(onLoop), outline)) << gfxtest::Describe(AtWorld(onLoop));
  EXPECT_FALSE(Sky(pastTheCorner)) << "the bent grid reaches past where its corner was";
  // The middle was pushed aside, but the surface must still cover its old place without leaving a
  // hole.
  EXPECT_FALSE(Sky({3.5f, 0, 0}));
}

}  // namespace
