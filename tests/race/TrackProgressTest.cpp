#include "race/TrackProgress.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "race/TrackPath.h"

namespace {

// A track bent once: 30 m north, then 10 m east, on a level placed 100 m east, 2 m up and
// turned a quarter to the right (so the path runs east, then south, in the world).
struct BentTrack {
  std::unique_ptr<platform::GameObject> object = platform::GameObject::CreateDetached("Track");
  TrackPath& path = object->AddComponent<TrackPath>();
  BentTrack() {
    path.points = {{0, 0, 0}, {0, 0, 30}, {10, 0, 30}};
    object->transform().SetPosition({100, 2, 0});
    object->transform().SetEulerAngles({0, 90, 0});
  }
};

struct FractionCase {
  const char* name;
  glm::vec3 world;
  float fraction;
};

void PrintTo(const FractionCase& c, std::ostream* os) {
  *os << c.name;
}

class TrackFractionOfBentPath : public ::testing::TestWithParam<FractionCase> {};

TEST_P(TrackFractionOfBentPath, ProjectsOntoTheNearestSegment) {
  const FractionCase& c = GetParam();
  BentTrack track;
  const TrackProgress progress(track.path);
  ASSERT_FLOAT_EQ(progress.Length(), 40);
  EXPECT_NEAR(progress.Fraction(c.world), c.fraction, 1e-4f);
  EXPECT_NEAR(TrackFraction(track.path, c.world), c.fraction, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, TrackFractionOfBentPath,
    ::testing::Values(FractionCase{"AtTheStart", {100, 2, 0}, 0},
                      FractionCase{"BeforeTheStartClamps", {90, 2, 0}, 0},
                      FractionCase{"HalfwayOnTheFirstLeg", {115, 2, 0}, 15.0f / 40},
                      // Off to the side and high up: only the point along the line counts.
                      FractionCase{"BesideAndAboveTheFirstLeg", {120, 40, 4}, 20.0f / 40},
                      FractionCase{"AtTheBend", {130, 2, 0}, 30.0f / 40},
                      // Inside the bend, nearer the second leg than the first.
                      FractionCase{"InsideTheBendOnTheSecondLeg", {129, 2, -5}, 35.0f / 40},
                      FractionCase{"AtTheEnd", {130, 2, -10}, 1},
                      FractionCase{"PastTheEndClamps", {130, 2, -25}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrackProgress, WalksTheBentPathByDistance) {
  BentTrack track;
  const TrackProgress progress(track.path);
  const struct {
    float distance;
    glm::vec3 point, direction;
  } cases[] = {
      {-5, {100, 2, 0}, {1, 0, 0}},   {0, {100, 2, 0}, {1, 0, 0}},
      {12, {112, 2, 0}, {1, 0, 0}},   {30, {130, 2, 0}, {0, 0, -1}},
      {34, {130, 2, -4}, {0, 0, -1}}, {99, {130, 2, -10}, {0, 0, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    const glm::vec3 p = progress.PointAt(c.distance), d = progress.DirectionAt(c.distance);
    EXPECT_NEAR(glm::distance(p, c.point), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(d, c.direction), 0, 1e-4f);
    if (c.distance >= 0 && c.distance <= 40) {
      EXPECT_NEAR(progress.DistanceAlong(p), c.distance, 1e-3f);
    }
  }
}

TEST(TrackProgress, ALineWithoutLengthPutsEverythingAtTheStart) {
  const struct {
    const char* name;
    std::vector<glm::vec3> points;
  } cases[] = {
      {"NoPoints", {}}, {"OnePoint", {{1, 0, 1}}}, {"TwoEqualPoints", {{1, 0, 1}, {1, 0, 1}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TrackProgress progress(c.points);
    EXPECT_TRUE(progress.Empty());
    EXPECT_EQ(progress.Fraction({5, 0, 5}), 0);
    EXPECT_EQ(progress.DistanceAlong({5, 0, 5}), 0);
    EXPECT_EQ(progress.DirectionAt(3), glm::vec3(0, 0, 1));
  }
  // A repeated point inside a line is skipped: its direction is the next segment's.
  const TrackProgress repeated(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 0}, {5, 0, 0}});
  EXPECT_EQ(repeated.DirectionAt(0), glm::vec3(1, 0, 0));
  EXPECT_FLOAT_EQ(repeated.Fraction({2.5f, 0, 3}), 0.5f);
}

}  // namespace

namespace {

// A hairpin whose two passes run 4 m apart: a position nearer the way back is taken for
// the way back, unless the search keeps near where the position was last seen.
TEST(TrackProgress, ANearSearchKeepsToItsPassOfAHairpin) {
  const TrackProgress hairpin(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 50}, {4, 0, 50}, {4, 0, 0}});
  const glm::vec3 betweenThePasses(2.2f, 0, 10);
  EXPECT_NEAR(hairpin.DistanceAlong(betweenThePasses), 94, 1e-3f);
  EXPECT_NEAR(hairpin.DistanceAlongNear(betweenThePasses, 12, 20), 10, 1e-3f);
  EXPECT_NEAR(hairpin.DistanceAlongNear(betweenThePasses, 90, 20), 94, 1e-3f);
  // Nothing of the track within the window: the whole track is searched.
  EXPECT_NEAR(hairpin.DistanceAlongNear(betweenThePasses, 500, 20), 94, 1e-3f);
}

}  // namespace
