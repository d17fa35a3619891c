#include "race/MovingObstacle.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/Log.h"
#include "platform/math/MathUtil.h"
#include "race/ProjectLayers.h"
#include "support/RaceFixture.h"

using platform::GameObject;
using platform::Rigidbody;
using racetest::ExpectVecNear;
using racetest::RaceFixture;

namespace {

class MovingObstacles : public RaceFixture {
 protected:
  // An obstacle at (10, 1, 0) facing +x (so its own x axis, across the road, is world -z).
  MovingObstacle& Mover(glm::vec3 travel, float period, float turnSpeed, float phase = 0) {
    GameObject& go = Box("Slider", {10, 1, 0}, {2, 1, 1}, "Obstacle");
    go.transform().SetEulerAngles({0, 90, 0});
    auto& body = go.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& mover = go.AddComponent<MovingObstacle>();
    mover.travel = travel;
    mover.period = period;
    mover.phase = phase;
    mover.turnSpeed = turnSpeed;
    return mover;
  }
};

struct PoseCase {
  const char* name;
  glm::vec3 travel;
  float period, phase, turnSpeed;
  int steps;  // 50 a second
  glm::vec3 position;
  float yaw;  // degrees
};

void PrintTo(const PoseCase& c, std::ostream* os) {
  *os << c.name;
}

class MovingObstaclePose : public MovingObstacles,
                           public ::testing::WithParamInterface<PoseCase> {};

TEST_P(MovingObstaclePose, FollowsThePhysicsSteps) {
  const PoseCase& c = GetParam();
  MovingObstacle& mover = Mover(c.travel, c.period, c.turnSpeed, c.phase);
  Steps(c.steps);
  ExpectVecNear(mover.transform().position(), c.position, 1e-3f);
  EXPECT_NEAR(platform::DeltaAngle(platform::YawDegrees(mover.transform().rotation()), c.yaw), 0,
              0.05f);
}

const PoseCase kPoses[] = {
    {"SlideAQuarterPeriodIsOneTravelAcross", {3, 0, 0}, 2, 0, 0, 25, {10, 1, -3}, 90},
    {"SlideHalfAPeriodIsBackInPlace", {3, 0, 0}, 2, 0, 0, 50, {10, 1, 0}, 90},
    {"SlideThreeQuartersIsTheOtherSide", {3, 0, 0}, 2, 0, 0, 75, {10, 1, 3}, 90},
    {"PhaseStartsItPartWay", {3, 0, 0}, 2, 0.25f, 0, 50, {10, 1, 3}, 90},
    {"TurnsItsDegreesASecond", {0, 0, 0}, 2, 0, 45, 100, {10, 1, 0}, 180},
    {"SlidesAndTurns", {2, 0, 0}, 4, 0, -30, 50, {10, 1, -2}, 60},
};

INSTANTIATE_TEST_SUITE_P(Poses, MovingObstaclePose, ::testing::ValuesIn(kPoses),
                         [](const auto& info) { return std::string(info.param.name); });

// Switched off while the camera is far, it keeps its clock: woken, it is where it would have
// been, not where it stopped.
TEST_F(MovingObstacles, KeepsItsClockWhileSwitchedOff) {
  MovingObstacle& mover = Mover({3, 0, 0}, 2, 0);
  Steps(10);
  mover.gameObject().SetActive(false);
  Steps(15);
  mover.gameObject().SetActive(true);
  Steps(25);  // 50 steps in all: half a period, back in place
  ExpectVecNear(mover.transform().position(), {10, 1, 0}, 1e-3f);
}

// It is an obstacle like any other: a car it sweeps into is destroyed.
TEST_F(MovingObstacles, DestroysACarInItsWay) {
  Mover({3, 0, 0}, 2, 0);
  Car& car = SpawnCar("Car", {10, 1, -2.6f}, {0, 0, 0}, false);
  Steps(25);
  ASSERT_EQ(rec.destroyed.size(), 1u);
  EXPECT_EQ(rec.destroyed[0].car.get(), &car);
  EXPECT_EQ(rec.destroyed[0].other, "Slider");
}

TEST_F(MovingObstacles, WithoutAKinematicBodyItSaysSo) {
  GameObject& go = engine.CreateObject("Loose");
  go.AddComponent<MovingObstacle>().travel = {1, 0, 0};
  platform::LogCapture log;
  Steps(1);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                           "MovingObstacle on \"Loose\" needs a kinematic Rigidbody"));
}

}  // namespace
