#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "helpers/PID.h"
#include "support/RaceFixture.h"

using platform::DeltaAngle;
using platform::EulerToQuat;
using platform::GameObject;
using platform::kDeg2Rad;
using platform::QuatToEuler;
using racetest::ExpectRotationNear;
using racetest::ExpectVecNear;
using racetest::RaceFixture;

namespace {

class CarDriving : public RaceFixture {};

constexpr float kDt = 0.02f;
constexpr float kMass = 2.0f;
// Inertia of the car box (1 x 0.5 x 1.8, mass 2) about its vertical axis.
constexpr float kInertiaY = kMass / 12.0f * (1.0f * 1.0f + 1.8f * 1.8f);

struct ForceCase {
  const char* name;
  bool running;
  int trackContacts;
  glm::vec3 euler;
  bool drive;    // the speed controller's force along the forward axis
  bool holding;  // anti-slip force and heading torque
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ForceCase& c, std::ostream* os) {
  *os << c.name;
}

class CarForces : public RaceFixture, public ::testing::WithParamInterface<ForceCase> {};

// The car floats (no gravity, far from anything); its contact count is set by hand, so the
// only velocity changes are those of its own forces.
TEST_P(CarForces, ForcesAndTorqueActOnlyOnTheTrackUprightAndDriveOnlyWhileRunning) {
  const ForceCase& c = GetParam();
  Car& car = SpawnCar("Car", {0, 10, 0}, c.euler, false);
  const glm::vec3 v0(2, 0, 3);
  car.body().SetVelocity(v0);
  car.running = c.running;
  car.trackContacts = c.trackContacts;
  const float heading = 0.05f;  // radians, a little right of the car's yaw 0
  car.directionHistory = History(35, heading);
  const glm::vec3 forward = car.transform().forward();
  const glm::vec3 right = car.transform().right();
  const glm::vec3 up = car.transform().up();

  car.UpdateCar();

  // Both controllers advance whatever happens to their outputs.
  const float speedError = 10 - glm::length(v0);
  EXPECT_FLOAT_EQ(car.velocityPid.lastError(), speedError);
  EXPECT_NEAR(car.velocityPid.integral(), speedError * kDt, 1e-6f);
  EXPECT_NEAR(car.lastDirError, heading, 1e-5f);
  EXPECT_FLOAT_EQ(car.directionPid.lastError(), car.lastDirError);
  EXPECT_NEAR(car.directionPid.integral(), car.lastDirError * kDt, 1e-6f);
  ExpectVecNear(car.slip, right * glm::dot(v0, right), 1e-5f);

  // The heading torque is an impulse about the car's own vertical axis: it shows at once.
  Tolvane::Helpers::PID headingRef(4.3f, 0, 0.6f);
  const float torque = headingRef.Update(car.lastDirError, kDt);
  const glm::vec3 expectedSpin = c.holding ? up * (torque / kInertiaY) : glm::vec3(0);
  ExpectVecNear(car.body().angularVelocity(), expectedSpin, 0.03f * torque / kInertiaY);

  // The force acts over the step.
  Tolvane::Helpers::PID speedRef(5.3f, 0, 0.01f);
  const float drive = speedRef.Update(speedError, kDt);
  glm::vec3 force(0);
  if (c.drive) force += drive * forward;
  if (c.holding) force -= car.slip * 0.5f;
  Steps(1);
  ExpectVecNear(car.body().velocity(), v0 + force / kMass * kDt, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CarForces,
    ::testing::Values(ForceCase{"AirborneRunning", true, 0, {0, 0, 0}, false, false},
                      ForceCase{"UpsideDownOnTrack", true, 1, {0, 0, 180}, false, false},
                      ForceCase{"WaitingOnTrack", false, 1, {0, 0, 0}, false, true},
                      ForceCase{"RunningOnTrack", true, 2, {0, 0, 0}, true, true},
                      ForceCase{"RunningOnASlope", true, 1, {-20, 0, 0}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct HistoryCase {
  const char* name;
  float place;
  int entry;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const HistoryCase& c, std::ostream* os) {
  *os << c.name;
}

class CarHistoryIndex : public RaceFixture, public ::testing::WithParamInterface<HistoryCase> {};

TEST_P(CarHistoryIndex, ThePlaceSelectsTheHeadingEntry) {
  const HistoryCase& c = GetParam();
  Car& car = SpawnCar("Car", {0, 10, 0}, {0, 0, 0}, false);
  auto history = std::make_shared<std::vector<float>>();
  for (int k = 0; k < 35; ++k) history->push_back(0.001f * static_cast<float>(k + 1));
  car.directionHistory = history;
  car.currentPelotonPosition = c.place;
  car.pelotonPosition = c.place;  // the smoothing keeps the place where it is

  car.UpdateCar();

  EXPECT_FLOAT_EQ(car.currentPelotonPosition, c.place);
  EXPECT_NEAR(car.lastDirError, (*history)[static_cast<size_t>(c.entry)], 2e-5f);
}

INSTANTIATE_TEST_SUITE_P(Places, CarHistoryIndex,
                         ::testing::Values(HistoryCase{"Front", 0.0f, 34},
                                           HistoryCase{"Middle", 0.5f, 17},
                                           HistoryCase{"NearTheRear", 0.99f, 0},
                                           HistoryCase{"AtOne", 1.0f, 0},
                                           HistoryCase{"PastOne", 1.5f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarDriving, SmoothedPlaceApproachesTheHandedPlaceByOnePercentPerStep) {
  Car& car = SpawnCar("Car", {0, 10, 0}, {0, 0, 0}, false);
  car.directionHistory = History(35, 0);
  car.pelotonPosition = 0.5f;
  car.UpdateCar();
  EXPECT_NEAR(car.currentPelotonPosition, 0.005f, 1e-7f);
  for (int n = 2; n <= 100; ++n) car.UpdateCar();
  EXPECT_NEAR(car.currentPelotonPosition, 0.5f * (1 - std::pow(0.99f, 100.0f)), 1e-5f);
}

TEST_F(CarDriving, HeadingErrorTakesTheShortWayRoundAndTurnsTheCarThatWay) {
  Car& car = SpawnCar("Car", {0, 10, 0}, {0, 350, 0}, false);
  car.trackContacts = 1;
  car.directionHistory = History(35, 10 * kDeg2Rad);

  car.UpdateCar();

  EXPECT_NEAR(car.lastDirError, 20 * kDeg2Rad, 1e-4f);
  EXPECT_GT(car.body().angularVelocity().y, 0.0f);
  Steps(1);
  // The yaw grows from 350 toward 360 (and on to 10), not back down toward 10 the long way.
  EXPECT_GT(DeltaAngle(350, QuatToEuler(car.transform().rotation()).y), 0.0f);
}

TEST_F(CarDriving, EnableTimeSetUpFindsWheelsBreadthFirstAndSwitchesTheTrailsOn) {
  engine.RunFrames(10);
  auto model = CarModel("Car", false);
  platform::Transform& wheels = *model->transform().FindPath("Display/Wheels");
  // A later child of the same name replaces the earlier one; a deeper "Wheels" is not used.
  GameObject& secondFL = DetachedChild(wheels.gameObject(), "FL");
  GameObject& decoy =
      DetachedChild(model->transform().FindPath("DustTrails/TrailL")->gameObject(), "Wheels");
  DetachedChild(decoy, "FL");
  model->transform().Find("DustTrails")->gameObject().SetActive(false);
  wheels.gameObject().SetActive(false);  // found also when inactive

  Car& car = *engine.Adopt(std::move(model)).GetComponent<Car>();

  EXPECT_NEAR(car.lastSpawnTime, engine.time().timeSinceLevelLoad + 0.5f, 1e-6f);
  ASSERT_EQ(car.wheels.size(), 4u);
  EXPECT_EQ(car.wheels.at("FL").get(), &secondFL);
  EXPECT_TRUE(car.transform().Find("DustTrails")->gameObject().activeSelf());
  EXPECT_EQ(car.dustTrails.size(), 2u);
}

struct TrailCase {
  const char* name;
  float slipOverThreshold;  // slip length in units of 0.3 x target speed
  bool grounded;
  bool on;
  float rate;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TrailCase& c, std::ostream* os) {
  *os << c.name;
}

class CarTrails : public RaceFixture, public ::testing::WithParamInterface<TrailCase> {};

TEST_P(CarTrails, TrailsShowAboveThirtyPercentSlipOnTheGround) {
  const TrailCase& c = GetParam();
  Car& car = SpawnCar("Car", {0, 10, 0}, {0, 0, 0}, false);
  const float threshold = 0.3f * car.targetVelocity;
  car.SetTrailsStateFromSlip({c.slipOverThreshold * threshold, 0, 0}, c.grounded);
  ASSERT_EQ(car.dustTrails.size(), 2u);
  for (auto& trail : car.dustTrails) {
    EXPECT_EQ(trail->emission.enabled, c.on);
    EXPECT_FLOAT_EQ(trail->emission.rateOverDistance, c.rate);
  }
}

INSTANTIATE_TEST_SUITE_P(Slips, CarTrails,
                         ::testing::Values(TrailCase{"ExactlyAtThreshold", 1.0f, true, false, 2},
                                           TrailCase{"AboveGrounded", 1.01f, true, true, 2},
                                           TrailCase{"FarAboveGrounded", 3.0f, true, true, 2},
                                           TrailCase{"AboveInTheAir", 2.0f, false, false, 2},
                                           TrailCase{"HalfThreshold", 0.5f, true, false, 1},
                                           TrailCase{"NoSlip", 0.0f, true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarDriving, TheStepDosesTrailsFromItsSlipAndDestructionStopsThem) {
  Car& car = SpawnCar("Car", {0, 10, 0}, {0, 0, 0}, false);
  car.directionHistory = History(35, 0);
  car.body().SetVelocity({5, 0, 0});  // sideways: slip 5, above 0.3 x 10
  car.trackContacts = 1;
  car.UpdateCar();
  for (auto& trail : car.dustTrails) EXPECT_TRUE(trail->emission.enabled);

  car.trackContacts = 0;  // airborne: off
  car.UpdateCar();
  for (auto& trail : car.dustTrails) EXPECT_FALSE(trail->emission.enabled);

  car.trackContacts = 1;
  car.UpdateCar();
  car.DestroyCar();
  for (auto& trail : car.dustTrails) EXPECT_FALSE(trail->emission.enabled);
}

struct SteerCase {
  const char* name;
  float error;
  float steer;  // degrees
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SteerCase& c, std::ostream* os) {
  *os << c.name;
}

class CarWheelSteer : public RaceFixture, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(CarWheelSteer, FrontWheelsSteerWithTheHeadingError) {
  const SteerCase& c = GetParam();
  Car& car = SpawnCar("Car", {0, 10, 0}, {0, 0, 0}, false);
  car.lastDirError = c.error;
  car.UpdateWheels();  // standing still: no spin
  for (const char* front : {"FL", "FR"})
    ExpectRotationNear(car.wheels.at(front)->transform().localRotation(),
                       EulerToQuat({0, c.steer, 0}));
  for (const char* back : {"BL", "BR"})
    ExpectRotationNear(car.wheels.at(back)->transform().localRotation(), glm::quat(1, 0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Errors, CarWheelSteer,
                         ::testing::Values(SteerCase{"None", 0, 0}, SteerCase{"Half", 0.005f, 15},
                                           SteerCase{"Full", 0.01f, 30},
                                           SteerCase{"Beyond", 0.4f, 30},
                                           SteerCase{"HalfLeft", -0.005f, -15},
                                           SteerCase{"BeyondLeft", -0.02f, -30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarDriving, WheelSpinIsTheSpeedsRateTimesTheWholeLevelTime) {
  Car& car = SpawnCar("Car", {0, 10, 0}, {0, 0, 0}, false);
  car.body().SetVelocity({0, 0, 5});  // half the target speed
  engine.RunFrames(25);
  car.lastDirError = 0.005f;
  car.UpdateWheels();
  const float spin = 785.3982f * 0.5f * engine.time().timeSinceLevelLoad;
  ExpectRotationNear(car.wheels.at("FL")->transform().localRotation(), EulerToQuat({spin, 15, 0}));
  ExpectRotationNear(car.wheels.at("BR")->transform().localRotation(), EulerToQuat({spin, 0, 0}));
}

}  // namespace
