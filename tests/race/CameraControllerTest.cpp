#include "race/CameraController.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <vector>

#include "race/CarController.h"
#include "race/TrackPath.h"
#include "support/RaceFixture.h"

using racetest::ExpectRotationNear;
using racetest::ExpectVecNear;
using racetest::RaceFixture;

namespace {

const glm::vec3 kUp(0, 1, 0);

// The camera controller and a steering component whose own steps are switched off, so the
// tests set its cars and peloton length by hand. Physics steps without frames leave the
// start-up tween of lerpMultiplier where it is.
class RaceCamera : public RaceFixture {
 protected:
  RaceCamera() {
    camera = &MainCamera({-30, 20, 4}, {30, 90, 0});
    controller = &engine.CreateObject("CameraController").AddComponent<CameraController>();
    steering = &engine.CreateObject("CarController").AddComponent<CarController>();
    steering->SetEnabled(false);
  }

  Car& AddCar(glm::vec3 position, float place, glm::vec3 velocity = glm::vec3(0)) {
    Car& car = SpawnCar("Car" + std::to_string(steering->cars.size()), position, {0, 90, 0}, false);
    car.pelotonPosition = place;
    car.body().SetVelocity(velocity);
    steering->cars.emplace_back(car);
    return car;
  }

  // Start-up, then one follow step at full smoothing strength, which puts the camera exactly
  // at camPos and turns it exactly to lookRotation. Returns the camera position before it.
  glm::vec3 FollowOnce() {
    Steps(1);
    controller->ToRacingMode();
    controller->lerpMultiplier = 20;
    const glm::vec3 before = cam().position();
    Steps(1);
    return before;
  }

  // Where the camera glides to for one forward axis F: nine parts of A, one part of B.
  static glm::vec3 Glide(glm::vec3 target, glm::vec3 F, float aOffset) {
    const glm::vec3 side = glm::normalize(glm::cross(F, kUp));
    const glm::vec3 A = target + glm::vec3(-aOffset, aOffset, 0);
    const glm::vec3 B = target - 17.0f * F + 12.0f * kUp - 5.0f * side;
    return A + (B - A) * 0.1f;
  }

  platform::Transform& cam() { return camera->transform(); }

  platform::Camera* camera = nullptr;
  CameraController* controller = nullptr;
  CarController* steering = nullptr;
};

TEST_F(RaceCamera, ASingleFrontCarIsAimedAtAheadOfItsVelocity) {
  const glm::vec3 v(4, 0, 1);
  Car& car = AddCar({0, 0.5f, 3}, 0, v);
  Steps(1);
  controller->ToRacingMode();
  controller->lerpMultiplier = 20;
  const glm::vec3 before = cam().position();
  const glm::vec3 target = car.transform().position() + 0.4f * v;
  Steps(1);

  ExpectVecNear(cam().rotation() * glm::vec3(0, 0, 1), glm::normalize(target - before), 1e-4f);
  const glm::vec3 glide = Glide(target, car.transform().forward(), 18);
  ExpectVecNear(controller->camPos, glide, 1e-3f);
  ExpectVecNear(cam().position(), glide, 1e-3f);
}

TEST_F(RaceCamera, TheFrontCarWeighsMoreThanTheOneHalfwayBack) {
  AddCar({0, 0.5f, 0}, 0);
  AddCar({-13, 0.5f, 0}, 0.5f);
  const glm::vec3 before = FollowOnce();
  const glm::vec3 target(-5, 0.5f, 0);  // 5/13 of the way from the front car
  ExpectVecNear(cam().rotation() * glm::vec3(0, 0, 1), glm::normalize(target - before), 1e-4f);
}

struct ZoomCase {
  float pelotonLength;
  float aOffset;  // A lies this far above and toward -x from the target
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ZoomCase& c, std::ostream* os) {
  *os << "peloton length " << c.pelotonLength;
}

class RaceCameraZoom : public RaceCamera, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(RaceCameraZoom, TheLongerThePelotonTheHigherAndFartherTheCamera) {
  const Car& car = AddCar({5, 0.5f, 2}, 0);
  steering->pelotonLength = GetParam().pelotonLength;
  FollowOnce();
  const glm::vec3 glide = Glide(car.transform().position(), {1, 0, 0}, GetParam().aOffset);
  ExpectVecNear(controller->camPos, glide, 1e-3f);
  ExpectVecNear(cam().position(), glide, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Lengths, RaceCameraZoom,
                         ::testing::Values(ZoomCase{0, 18}, ZoomCase{10, 27}, ZoomCase{30, 36}),
                         [](const auto& info) {
                           return "Length" +
                                  std::to_string(static_cast<int>(info.param.pelotonLength));
                         });

TEST_F(RaceCamera, ACameraSittingOnTheTargetKeepsItsLastLookDirection) {
  Car& car = AddCar({0, 0.5f, 0}, 0);
  FollowOnce();
  const glm::quat look = controller->lookRotation;
  cam().SetPosition(car.transform().position());
  Steps(1);
  ExpectRotationNear(controller->lookRotation, look, 1e-6f);
  ExpectRotationNear(cam().rotation(), look, 1e-6f);
}

TEST_F(RaceCamera, WithNoCarLeftTheCameraStaysWhereItIs) {
  Steps(1);
  controller->ToRacingMode();
  controller->lerpMultiplier = 20;
  for (bool destroyedOnly : {false, true}) {
    steering->cars.clear();
    if (destroyedOnly) AddCar({0, 0.5f, 0}, 0).DestroyCar();
    const glm::vec3 position = cam().position();
    const glm::quat rotation = cam().rotation();
    Steps(5);
    EXPECT_EQ(cam().position(), position) << destroyedOnly;
    ExpectRotationNear(cam().rotation(), rotation, 1e-7f);
    EXPECT_EQ(controller->camPos, glm::vec3(0));
  }
}

TEST_F(RaceCamera, BeforeTheRaceItHoldsTheShowcasePoseWithASmallBob) {
  AddCar({0, 0.5f, 0}, 0, {5, 0, 0});
  const glm::vec3 pose(-4.94f, 0.87f, -1.93f);
  float lowest = 1, highest = 0;
  for (int frame = 0; frame < 200; ++frame) {
    engine.RunFrame();
    const float t = engine.time().timeSinceLevelLoad;
    const glm::vec3 p = cam().position();
    ExpectVecNear(p, pose + glm::vec3(0, 0.05f * std::cos(t), 0.05f * std::cos(t + 156)), 1e-5f);
    ASSERT_LE(std::abs(p.y - pose.y), 0.05f + 1e-6f);
    ASSERT_LE(std::abs(p.z - pose.z), 0.05f + 1e-6f);
    lowest = std::min(lowest, p.y);
    highest = std::max(highest, p.y);
    ExpectRotationNear(cam().rotation(), platform::EulerToQuat({0, 71.24f, 0}));
  }
  EXPECT_GT(highest - lowest, 0.01f);  // it does bob
}

TEST_F(RaceCamera, SmoothingEasesInOverTheFirstThreeSecondsAfterStartUp) {
  AddCar({0, 0.5f, 0}, 0);
  Steps(1);
  EXPECT_EQ(controller->carController.get(), steering);
  EXPECT_EQ(controller->lerpMultiplier, 0);

  // A race started at once leaves the camera still for the first frame.
  controller->ToRacingMode();
  const glm::vec3 start = cam().position();
  engine.RunFrame();
  EXPECT_EQ(cam().position(), start);

  engine.RunFrames(32);  // 0.66 s: in-out-quad at a fifth of the way is 2 x 0.2^2
  EXPECT_NEAR(controller->lerpMultiplier, 0.08f, 1e-3f);
  engine.RunFrames(132);  // 3.3 s
  EXPECT_NEAR(controller->lerpMultiplier, 1, 1e-6f);
  engine.RunFrames(50);
  EXPECT_EQ(controller->lerpMultiplier, 1);
}

}  // namespace

namespace {

// A level whose track runs 60 m along +x from the origin, then turns left onto +z.
class TrackCamera : public RaceCamera {
 protected:
  TrackCamera() {
    platform::GameObject& level = engine.CreateObject("Level");
    platform::GameObject& track = DetachedChild(level, "Track");
    track.AddComponent<TrackPath>().points = {{0, 0, 0}, {60, 0, 0}, {60, 0, 200}};
  }

  // Follows one car parked at `position` for `steps` steps; returns the heading angle of
  // each step (radians from +z toward +x).
  std::vector<float> FollowCarAt(glm::vec3 position, int steps) {
    AddCar(position, 0);
    FollowOnce();
    std::vector<float> angles;
    for (int i = 0; i < steps; ++i) {
      Steps(1);
      angles.push_back(std::atan2(controller->heading().x, controller->heading().z));
    }
    return angles;
  }
};

TEST_F(TrackCamera, OnTheStartStraightTheVantagePointStaysBehindPlusX) {
  FollowCarAt({20, 0.5f, 0}, 100);
  ExpectVecNear(controller->heading(), {1, 0, 0}, 1e-4f);
}

TEST_F(TrackCamera, TurnsWithTheTrackAheadWithoutOvershooting) {
  const std::vector<float> angles = FollowCarAt({60, 0.5f, 80}, 400);  // on the +z leg
  for (size_t i = 1; i < angles.size(); ++i) ASSERT_LE(angles[i], angles[i - 1] + 1e-6f) << i;
  EXPECT_NEAR(angles.back(), 0, 0.01f) << "behind the track's heading, +z";
  EXPECT_GT(angles[10], 1.2f) << "it turns smoothly, not at once";
  // The vantage point lies behind the new heading: toward -z from the target.
  EXPECT_LT(controller->camPos.z, 80 - 10);
}

TEST_F(TrackCamera, StaysBehindPlusXWhenTurningIsOff) {
  controller->turnWithTrack = false;
  FollowCarAt({60, 0.5f, 80}, 100);
  ExpectVecNear(controller->heading(), {1, 0, 0}, 1e-4f);
}

TEST_F(RaceCamera, AKickJoltsTheCameraAndLeavesTheFollowWhereItWas) {
  AddCar({0, 0.5f, 0}, 0);
  FollowOnce();
  Steps(50);  // settled
  const glm::vec3 settled = cam().position();
  controller->Kick(2);
  float farthest = 0;
  for (int i = 0; i < 25; ++i) {  // 0.5 s: the jolt is over
    Steps(1);
    farthest = std::max(farthest, glm::distance(cam().position(), settled));
  }
  EXPECT_GT(farthest, 1.5f);
  EXPECT_LT(farthest, 2.01f);
  ExpectVecNear(cam().position(), settled, 1e-3f);
}

}  // namespace
