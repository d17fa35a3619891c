#include "prototype/BlobGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/SpringJoint2D.h"
#include "platform/render/Spline.h"
#include "support/QueuedPointer.h"

using namespace platform;

namespace {

constexpr glm::ivec2 kScreen{1080, 1920};

class BlobTest : public ::testing::Test {
 protected:
  BlobTest() : pointer(testsupport::QueuedPointer::Install(engine, kScreen)) {}

  // A blob object at `at`, with its outline spline unless told otherwise; not yet started.
  BlobGenerator& AddBlob(glm::vec3 at = glm::vec3(0), bool withSpline = true) {
    auto go = GameObject::CreateDetached("Blob");
    go->transform().SetPosition(at);
    BlobGenerator& blob = go->AddComponent<BlobGenerator>();
    if (withSpline) go->AddComponent<Spline>();
    engine.Adopt(std::move(go));
    return blob;
  }

  static std::vector<SpringJoint2D*> AllSprings(const BlobGenerator& blob) {
    std::vector<SpringJoint2D*> out;
    for (const auto* list : {&blob.radialJoints, &blob.outerRadialJoints, &blob.hoopJoints})
      for (const Ref<SpringJoint2D>& j : *list) out.push_back(j.get());
    return out;
  }

  static glm::vec2 Xy(const GameObject& go) { return glm::vec2(go.transform().position()); }

  Engine engine;
  testsupport::QueuedPointer& pointer;
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace

TEST_F(BlobTest, TheDefaultBlobHasElevenBodiesAndThirtySprings) {
  BlobGenerator& blob = AddBlob();
  blob.Generate();  // as its start-up would, before any step moves the bodies
  EXPECT_TRUE(blob.generated);
  const Transform& root = blob.transform();
  ASSERT_EQ(root.childCount(), 11u);
  EXPECT_EQ(root.GetChild(0)->gameObject().name(), "Center");
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(root.GetChild(i + 1)->gameObject().name(), "Point" + std::to_string(i));
    EXPECT_EQ(blob.points.at(i).get(), &root.GetChild(i + 1)->gameObject());
  }
  EXPECT_EQ(blob.center.get(), &root.GetChild(0)->gameObject());
  ExpectNear(blob.points[0]->transform().localPosition(), {0, 1, 0});
  const float a = glm::radians(36.0f);
  ExpectNear(blob.points[1]->transform().localPosition(), {std::sin(a), std::cos(a), 0});
  // Clockwise: the third body is right of and below the second.
  EXPECT_GT(blob.points[2]->transform().localPosition().x, std::sin(a));

  EXPECT_EQ(blob.radialJoints.size(), 10u);
  EXPECT_EQ(blob.outerRadialJoints.size(), 10u);
  EXPECT_EQ(blob.hoopJoints.size(), 10u);
  size_t springs = 0;
  for (const Transform* child : root.children()) {
    const GameObject& body = child->gameObject();
    springs += body.GetComponents<SpringJoint2D>().size();
    EXPECT_EQ(body.layer(), BlobGenerator::kBodyLayer) << body.name();
    ASSERT_NE(body.GetComponent<Rigidbody2D>(), nullptr);
    const float radius = body.GetComponent<CircleCollider2D>()->radius;
    EXPECT_FLOAT_EQ(radius, &body == blob.center.get() ? 0.1f : 0.05f) << body.name();
  }
  EXPECT_EQ(springs, 30u);
  for (int i = 0; i < 10; ++i) {
    const SpringJoint2D& radial = *blob.radialJoints[i];
    const SpringJoint2D& outer = *blob.outerRadialJoints[i];
    const SpringJoint2D& hoop = *blob.hoopJoints[i];
    EXPECT_EQ(&radial.gameObject(), blob.center.get());
    EXPECT_EQ(radial.connectedBody(), blob.points[i]->GetComponent<Rigidbody2D>());
    EXPECT_EQ(radial.anchor, glm::vec2(0));
    EXPECT_EQ(outer.anchor, glm::vec2(blob.points[i]->transform().localPosition()));
    EXPECT_EQ(&hoop.gameObject(), blob.points[i].get());
    EXPECT_EQ(hoop.connectedBody(), blob.points[(i + 9) % 10]->GetComponent<Rigidbody2D>());
    EXPECT_FLOAT_EQ(radial.dampingRatio, 0.03f);
    EXPECT_FLOAT_EQ(outer.frequency, 10);
    EXPECT_FLOAT_EQ(hoop.frequency, 10);
  }

  // Left at the new spring's rest distance: the distance its anchors had when it was made.
  engine.StepPhysics();
  const float chord = BlobGenerator::CalculateSegmentSize(10, 1);
  for (int i = 0; i < 10; ++i) {
    EXPECT_NEAR(blob.radialJoints[i]->distance, 1, 1e-5f);
    EXPECT_NEAR(blob.outerRadialJoints[i]->distance, 0, 1e-5f);
    EXPECT_NEAR(blob.hoopJoints[i]->distance, chord, 1e-5f);
  }
  EXPECT_EQ(PhysicsWorld2D::Of(engine).simulatedCounts().joints, 30u);
}

TEST_F(BlobTest, TheStartUpBuildsTheBlobUnlessItIsBuilt) {
  BlobGenerator& fresh = AddBlob();
  BlobGenerator& built = AddBlob({5, 0, 0});
  built.generated = true;
  engine.RunFrames(1);
  EXPECT_EQ(fresh.transform().childCount(), 11u);
  EXPECT_EQ(built.transform().childCount(), 0u);
}

struct SegmentCase {
  int quality;
  float radius;
  float chord;
};

void PrintTo(const SegmentCase& c, std::ostream* os) {
  *os << c.quality << " bodies of radius " << c.radius;
}

class BlobSegment : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(BlobSegment, IsTheChordBetweenNeighbours) {
  const SegmentCase& c = GetParam();
  EXPECT_NEAR(BlobGenerator::CalculateSegmentSize(c.quality, c.radius), c.chord, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlobSegment,
    ::testing::Values(SegmentCase{10, 1, 2 * std::sin(glm::radians(18.0f))},  // 0.618
                      SegmentCase{10, 0.3f, 0.6f * std::sin(glm::radians(18.0f))},
                      SegmentCase{6, 1, 1}, SegmentCase{4, 2, 4 * std::sqrt(0.5f)},
                      SegmentCase{3, 1, std::sqrt(3.0f)}),
    [](const auto& info) {
      return std::to_string(info.param.quality) + "Bodies" +
             std::to_string(static_cast<int>(info.param.radius * 10)) + "Tenths";
    });

TEST(BlobSegmentSize, TenAtRadiusOneIsALittleUnderPointSixTwo) {
  const float chord = BlobGenerator::CalculateSegmentSize(10, 1);
  EXPECT_LT(chord, 0.62f);
  EXPECT_GT(chord, 0.61f);
}

// A tap anywhere toggles the size: every spring's rest distance is tweened to the new size
// over 0.3 s with the default ease (OutQuad), and the second tap tweens them back.
TEST_F(BlobTest, TapsShrinkAndRestoreEverySpringOverAThirdOfASecond) {
  BlobGenerator& blob = AddBlob();
  engine.RunFrames(2);
  ASSERT_FALSE(blob.shrinked);
  const float bigChord = BlobGenerator::CalculateSegmentSize(10, 1);
  const float smallChord = BlobGenerator::CalculateSegmentSize(10, 0.3f);

  struct Target {
    float radial, outer, hoop;
  };
  auto expectAll = [&](const Target& t, float eps) {
    for (int i = 0; i < 10; ++i) {
      EXPECT_NEAR(blob.radialJoints[i]->distance, t.radial, eps) << i;
      EXPECT_NEAR(blob.outerRadialJoints[i]->distance, t.outer, eps) << i;
      EXPECT_NEAR(blob.hoopJoints[i]->distance, t.hoop, eps) << i;
    }
  };
  const Target big{1, 0, bigChord};
  const Target small{0.3f, 0.7f, smallChord};
  // OutQuad is three quarters of the way at half the time.
  auto halfway = [](const Target& from, const Target& to) {
    return Target{from.radial + 0.75f * (to.radial - from.radial),
                  from.outer + 0.75f * (to.outer - from.outer),
                  from.hoop + 0.75f * (to.hoop - from.hoop)};
  };

  pointer.Tap({100, 100});
  engine.RunFrames(9);  // the tap's frame steps the tweens once: 9 steps are 0.15 s
  EXPECT_TRUE(blob.shrinked);
  expectAll(halfway(big, small), 1e-4f);
  engine.RunFrames(8);
  EXPECT_GT(blob.radialJoints[0]->distance, 0.3f);  // 17 steps: not quite there
  engine.RunFrames(2);
  expectAll(small, 0);

  pointer.Tap({900, 1500});
  engine.RunFrames(9);
  EXPECT_FALSE(blob.shrinked);
  expectAll(halfway(small, big), 1e-4f);
  engine.RunFrames(10);
  expectAll(big, 0);
}

// The springs pull the blob to the new size: shrunk, the rim sits near the small radius.
TEST_F(BlobTest, AShrunkBlobPullsItsRimIn) {
  PhysicsWorld2D::Of(engine).SetGravity({0, 0});
  BlobGenerator& blob = AddBlob();
  engine.RunFrames(2);
  pointer.Tap({100, 100});
  engine.RunFrames(180);
  for (const Ref<GameObject>& p : blob.points)
    EXPECT_NEAR(glm::distance(Xy(*p), Xy(*blob.center)), 0.3f, 0.05f) << p->name();
}

TEST_F(BlobTest, GeneratingABuiltBlobReplacesItsBodies) {
  BlobGenerator& blob = AddBlob();
  engine.RunFrames(3);
  const Ref<GameObject> oldCenter = blob.center;
  const Ref<GameObject> oldPoint = blob.points[4];
  const Ref<SpringJoint2D> oldSpring = blob.hoopJoints[4];
  blob.Generate();
  EXPECT_FALSE(oldCenter);
  EXPECT_FALSE(oldPoint);
  EXPECT_FALSE(oldSpring);
  EXPECT_EQ(blob.transform().childCount(), 11u);
  EXPECT_EQ(AllSprings(blob).size(), 30u);
  const PhysicsWorld2D::Counts counts = PhysicsWorld2D::Of(engine).simulatedCounts();
  EXPECT_EQ(counts.bodies, 0u);  // the old ones went at once; the new ones come at the step
  EXPECT_EQ(counts.joints, 0u);
  engine.RunFrames(1);
  EXPECT_EQ(PhysicsWorld2D::Of(engine).simulatedCounts().bodies, 11u);
  EXPECT_EQ(PhysicsWorld2D::Of(engine).simulatedCounts().joints, 30u);

  blob.Clear();
  EXPECT_EQ(blob.transform().childCount(), 0u);
  EXPECT_TRUE(blob.points.empty());
  EXPECT_TRUE(AllSprings(blob).empty());
  EXPECT_EQ(PhysicsWorld2D::Of(engine).simulatedCounts().bodies, 0u);
}

TEST_F(BlobTest, TheOutlineRunsThroughTheRimInWorldSpaceAndIsClosed) {
  BlobGenerator& blob = AddBlob({2, 3, 0});
  engine.RunFrames(30);  // falling: the rim has moved away from where it was made
  const Spline& spline = *blob.gameObject().GetComponent<Spline>();
  EXPECT_TRUE(spline.closed);
  const std::vector<glm::vec3> outline = spline.WorldPoints();
  ASSERT_EQ(outline.size(), 11u);
  for (int i = 0; i < 10; ++i)
    ExpectNear(outline[i], blob.points[i]->transform().position(), 1e-4f);
  ExpectNear(outline[10], outline[9], 1e-6f);  // the last rim body once more
  EXPECT_LT(outline[0].y, 3.5f);
}

TEST_F(BlobTest, WithoutASplineEachFrameFailsNamingIt) {
  LogCapture log;
  BlobGenerator& blob = AddBlob({0, 0, 0}, false);
  engine.RunFrames(2);
  EXPECT_EQ(blob.transform().childCount(), 11u);  // the start-up still built it
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "missing component \"Spline\" on scene object \"Blob\""));
}

TEST_F(BlobTest, ADestroyedRimBodyIsReportedNotFollowed) {
  LogCapture log;
  BlobGenerator& blob = AddBlob();
  engine.RunFrames(1);
  engine.DestroyImmediate(*blob.points[3]);
  engine.RunFrames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "missing rim body 3 of the blob \"Blob\""));
  // Its springs went with it; the others hold.
  EXPECT_EQ(PhysicsWorld2D::Of(engine).simulatedCounts().joints, 26u);
}

TEST_F(BlobTest, FewerThanThreeRimBodiesAreRefused) {
  BlobGenerator& blob = AddBlob();
  blob.quality = 2;
  EXPECT_THROW(blob.Generate(), std::invalid_argument);
  EXPECT_FALSE(blob.generated);
  EXPECT_EQ(blob.transform().childCount(), 0u);
}

// Dropped on a floor, the blob lands and rests on it in one piece: the springs hold the rim
// around the centre, nothing flies off or turns to NaN.
TEST_F(BlobTest, DroppedOnAFloorTheBlobComesToRestInOnePiece) {
  auto floor = GameObject::CreateDetached("Floor");
  floor->transform().SetPosition({0, -2.5f, 0});
  floor->AddComponent<PolygonCollider2D>().SetPoints(
      {{-10, -0.5f}, {10, -0.5f}, {10, 0.5f}, {-10, 0.5f}});
  engine.Adopt(std::move(floor));
  BlobGenerator& blob = AddBlob({0, 1, 0});
  // Its springs are barely damped (0.03): it wobbles for a few seconds before it settles.
  engine.RunFrames(420);

  const glm::vec2 centre = Xy(*blob.center);
  ASSERT_TRUE(std::isfinite(centre.x) && std::isfinite(centre.y));
  EXPECT_NEAR(centre.x, 0, 1);
  // Resting on the floor (top at y = -2): sagged a little under its own weight.
  EXPECT_GT(centre.y, -2 + 0.5f);
  EXPECT_LT(centre.y, -2 + 1.1f);
  for (const Ref<GameObject>& p : blob.points) {
    const glm::vec2 at = Xy(*p);
    ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << p->name();
    const float reach = glm::distance(at, centre);
    EXPECT_GT(reach, 0.5f) << p->name();
    EXPECT_LT(reach, 1.5f) << p->name();
    EXPECT_GT(at.y, -2.1f) << p->name();  // none sank through the floor
    EXPECT_LT(glm::length(p->GetComponent<Rigidbody2D>()->velocity()), 0.5f) << p->name();
  }
  // The ring keeps its order: each body still sits clockwise from the one before it.
  for (int i = 0; i < 10; ++i) {
    const glm::vec2 a = Xy(*blob.points[i]) - centre;
    const glm::vec2 b = Xy(*blob.points[(i + 1) % 10]) - centre;
    EXPECT_LT(a.x * b.y - a.y * b.x, 0) << i;
  }
}
