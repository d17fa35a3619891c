#include "race/CarController.h"

#include <gtest/gtest.h>

#include "helpers/FPSDisplay.h"
#include "helpers/SceneObjectPool.h"
#include "race/CarSpawnController.h"
#include "race/InputController.h"
#include "support/RaceFixture.h"

using platform::GameObject;
using racetest::ExpectRotationNear;
using racetest::ExpectVecNear;
using racetest::RaceFixture;

namespace {

constexpr float kHalfPi = 1.5707964f;

// The scene the steering needs: the input controller, the spawner with one pool of floating
// cars, the level with its track at (0, 0, 5), a camera behind the start looking along +x,
// and the steering itself. Start-ups run with the first step or frame.
class Peloton : public RaceFixture {
 protected:
  explicit Peloton(bool gravity = false) : pool(CarPool(gravity)) {
    input = &engine.CreateObject("InputController").AddComponent<InputController>();
    spawner = &engine.CreateObject("CarSpawnController").AddComponent<CarSpawnController>();
    GameObject& level = engine.CreateObject("Level");
    GameObject& track = engine.CreateObject("Track");
    track.transform().SetParent(&level.transform(), false);
    track.transform().SetLocalPosition({0, 0, 5});
    camera = &MainCamera({-100, 5, 5}, {0, 90, 0});
    controller = &engine.CreateObject("CarController").AddComponent<CarController>();
  }

  Car& StartCar() { return *controller->cars.at(0); }

  // Cars from the spawner at these positions, joined to the peloton as a gate would do it.
  std::vector<Car*> Join(const std::vector<glm::vec3>& positions) {
    GameMessages::CarsSpawned m;
    std::vector<Car*> out;
    for (const glm::vec3& p : positions) {
      Car& car = spawner->InstantiateRandomCar();
      car.transform().SetPosition(p);
      car.transform().SetEulerAngles({0, 90, 0});
      m.cars.emplace_back(car);
      out.push_back(&car);
    }
    bus->Post(m);
    return out;
  }

  SceneObjectPool& pool;
  InputController* input = nullptr;
  CarSpawnController* spawner = nullptr;
  platform::Camera* camera = nullptr;
  CarController* controller = nullptr;
};

TEST_F(Peloton, StartUpPutsOneWaitingCarOnTheTrackFacingRight) {
  Steps(1);
  ASSERT_EQ(controller->cars.size(), 1u);
  Car& car = StartCar();
  EXPECT_FALSE(car.running);
  EXPECT_EQ(car.sourcePool.get(), &pool);
  ExpectVecNear(car.transform().position(), {0, 0.5f, 5}, 1e-4f);
  ExpectRotationNear(car.transform().rotation(), platform::EulerToQuat({0, 90, 0}));
  EXPECT_NEAR(controller->carsDirection, kHalfPi, 1e-6f);
  ASSERT_EQ(controller->carsDirectionHistory->size(), 35u);
  EXPECT_EQ(car.directionHistory, controller->carsDirectionHistory);  // shared, not copied
  EXPECT_EQ(controller->inputController.get(), input);
}

TEST_F(Peloton, WithoutInputTheHeadingAndItsHistoryStayAtHalfPi) {
  Steps(50);
  EXPECT_NEAR(controller->carsDirection, kHalfPi, 1e-6f);
  ASSERT_EQ(controller->carsDirectionHistory->size(), 35u);
  for (float h : *controller->carsDirectionHistory) EXPECT_NEAR(h, kHalfPi, 1e-6f);
}

TEST_F(Peloton, FullSteeringForOneStepTurnsTheHeadingByPiTimesTheStep) {
  input->SetEnabled(false);  // its step would overwrite the value set here
  Steps(1);
  input->input = 1;
  Steps(1);
  const float turned = controller->carsDirection;
  EXPECT_NEAR(turned, kHalfPi + 3.1415927f * 0.02f, 1e-5f);
  const auto& history = *controller->carsDirectionHistory;
  ASSERT_EQ(history.size(), 35u);
  EXPECT_FLOAT_EQ(history.back(), turned);
  EXPECT_NEAR(history[33], kHalfPi, 1e-6f);
  EXPECT_NEAR(history.front(), kHalfPi, 1e-6f);
}

TEST_F(Peloton, CarsAreOrderedAlongTheHeadingAndGetTheirPlaces) {
  Steps(1);
  controller->carTargetVelocity = 12;
  controller->antiSlipCoeff = 0.7f;
  // Joined out of order: x = 10, 30, 20 behind and ahead of the start car at 0.
  std::vector<Car*> joined = Join({{10, 0.5f, 5}, {30, 0.5f, 5}, {20, 0.5f, 5}});
  ASSERT_EQ(controller->cars.size(), 4u);
  Car* start = &StartCar();

  // The step orders the cars. Each takes its place in the last order, where the start car
  // was alone at the front; a car that joined since goes behind those that were ahead of it
  // then, and behind those that joined and were reached before it: the walk goes from the
  // back of the list, so x = 10 comes after 20 and 30.
  Steps(1);
  const std::vector<Car*> frontToRear{joined[1], joined[2], joined[0], start};
  ASSERT_EQ(controller->carsSortedAlongDir.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(controller->carsSortedAlongDir[i].get(), frontToRear[i]) << i;
    EXPECT_FLOAT_EQ(frontToRear[i]->targetVelocity, 12);
    EXPECT_FLOAT_EQ(frontToRear[i]->antiSlipCoeff, 0.7f);
    EXPECT_EQ(frontToRear[i]->directionHistory, controller->carsDirectionHistory);
  }
  EXPECT_NEAR(controller->PelotonLength(), 30, 1e-3f);
  EXPECT_FLOAT_EQ(joined[0]->pelotonPosition, 0.5f);
  EXPECT_FLOAT_EQ(start->pelotonPosition, 0);

  // The next step hands every car its place in that order.
  Steps(1);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_FLOAT_EQ(frontToRear[i]->pelotonPosition, 0.25f * static_cast<float>(i)) << i;
}

// The walk measures where each car is when it reaches it: a car another car's step moves
// ahead takes its new place in the order that step ends with.
TEST_F(Peloton, TheOrderFollowsWhereTheCarsAreWhenTheStepReachesThem) {
  Steps(1);
  std::vector<Car*> joined = Join({{10, 0.5f, 5}, {20, 0.5f, 5}});
  Steps(1);
  ASSERT_EQ(controller->carsSortedAlongDir.at(0).get(), joined[1]);

  joined[0]->transform().SetPosition({40, 0.5f, 5});
  Steps(1);
  EXPECT_EQ(controller->carsSortedAlongDir.at(0).get(), joined[0]);
  EXPECT_FLOAT_EQ(joined[0]->pelotonPosition, 1.0f / 3.0f);  // its place before it moved
  Steps(1);
  EXPECT_FLOAT_EQ(joined[0]->pelotonPosition, 0);
  EXPECT_FLOAT_EQ(joined[1]->pelotonPosition, 1.0f / 3.0f);
}

TEST_F(Peloton, ADestroyedCarLeavesTheOrderAndTheLengthAtTheNextStep) {
  Steps(1);
  std::vector<Car*> joined = Join({{10, 0.5f, 5}, {20, 0.5f, 5}});
  joined[1]->running = true;
  Steps(1);
  EXPECT_NEAR(controller->PelotonLength(), 20, 1e-3f);

  joined[1]->DestroyCar();  // the front car
  Steps(1);
  EXPECT_EQ(controller->carsSortedAlongDir.size(), 2u);
  for (auto& car : controller->carsSortedAlongDir) EXPECT_NE(car.get(), joined[1]);
  EXPECT_NEAR(controller->PelotonLength(), 10, 1e-3f);
  EXPECT_EQ(controller->cars.size(), 2u);
  EXPECT_FALSE(joined[1]->running);
}

// Places are counted over the list as it stands while it is walked from the back: a rear
// car dropped at index 0 still counts for the cars stepped before it.
TEST_F(Peloton, PlacesAreCountedOverTheListAsItStandsDuringTheWalk) {
  Steps(1);
  std::vector<Car*> joined = Join({{10, 0.5f, 5}, {20, 0.5f, 5}});
  Steps(1);
  StartCar().DestroyCar();  // the rear car, first in the list
  Steps(1);
  EXPECT_FLOAT_EQ(joined[1]->pelotonPosition, 0);
  EXPECT_FLOAT_EQ(joined[0]->pelotonPosition, 1.0f / 3.0f);
  EXPECT_EQ(controller->cars.size(), 2u);
}

// Switched off by its object, by an object above it, or by its own component.
TEST_F(Peloton, ADeactivatedCarIsDroppedAndStoppedByTheNextStep) {
  GameObject& holder = engine.CreateObject("Holder");
  Steps(1);  // start-ups: the start car is listed
  for (int how = 0; how < 3; ++how) {
    SCOPED_TRACE(how);
    if (controller->cars.empty()) Join({{0, 0.5f, 5}});
    Steps(1);
    controller->StartGame();
    Car& car = StartCar();
    if (how == 0) car.gameObject().SetActive(false);
    if (how == 1) {
      car.transform().SetParent(&holder.transform(), true);
      holder.SetActive(false);
    }
    if (how == 2) car.SetEnabled(false);
    ASSERT_EQ(controller->cars.size(), 1u);
    EXPECT_TRUE(car.running);
    Steps(1);
    EXPECT_TRUE(controller->cars.empty());
    EXPECT_FALSE(car.running);
    EXPECT_EQ(controller->PelotonLength(), 0);
  }
}

TEST_F(Peloton, ACarListedAgainBeforeTheNextStepIsDrivenOnce) {
  Steps(1);
  std::vector<Car*> joined = Join({{-2, 0.5f, 5}});
  // Back to its pool and handed out again within the same contact phase: the spawner lists
  // the very same car once more.
  joined[0]->gameObject().SetActive(false);
  joined[0]->gameObject().SetActive(true);
  GameMessages::CarsSpawned again;
  again.cars.emplace_back(*joined[0]);
  again.cars.emplace_back(StartCar());
  bus->Post(again);
  EXPECT_EQ(controller->cars.size(), 2u);
  Steps(2);  // the first step orders the car that joined, the second places it
  EXPECT_EQ(controller->cars.size(), 2u);
  EXPECT_FLOAT_EQ(joined[0]->pelotonPosition + StartCar().pelotonPosition, 0.5f);

  // Once dropped from the list, the same car joins again when it is handed out anew.
  joined[0]->gameObject().SetActive(false);
  Steps(1);
  ASSERT_EQ(controller->cars.size(), 1u);
  joined[0]->gameObject().SetActive(true);
  bus->Post(again);
  EXPECT_EQ(controller->cars.size(), 2u);
}

TEST_F(Peloton, StartGameRunsEveryCarAndEnablesInputStopKeepsInput) {
  Steps(1);
  Join({{10, 0.5f, 5}});
  controller->StartGame();
  for (auto& car : controller->cars) EXPECT_TRUE(car->running);
  EXPECT_TRUE(input->inputEnabled);
  controller->StopAllCars();
  for (auto& car : controller->cars) EXPECT_FALSE(car->running);
  EXPECT_TRUE(input->inputEnabled);
}

// The camera sits ahead of every car from the start, so any check returns every car it
// looks at; a car that is still active after a frame was not checked in it.
TEST_F(Peloton, CarsBehindTheCameraGoBackToTheirPoolsInFrames5And16And27) {
  camera->transform().SetPosition({100, 5, 5});
  engine.RunFrames(4);
  Car& first = StartCar();
  EXPECT_TRUE(first.gameObject().activeSelf());

  engine.RunFrame();  // 5
  EXPECT_FALSE(first.gameObject().activeSelf());
  EXPECT_EQ(pool.instances.size(), 1u);
  // Still listed until the next physics step drops it.
  ASSERT_EQ(controller->cars.size(), 1u);
  EXPECT_EQ(controller->cars[0].get(), &first);
  Steps(1);
  EXPECT_TRUE(controller->cars.empty());

  for (int check : {16, 27}) {
    Car* next = Join({{0, 0.5f, 5}})[0];
    for (int frame = static_cast<int>(engine.time().frameCount) + 1; frame < check; ++frame) {
      engine.RunFrame();
      ASSERT_TRUE(next->gameObject().activeSelf()) << "frame " << frame;
    }
    engine.RunFrame();
    EXPECT_FALSE(next->gameObject().activeSelf()) << "frame " << check;
  }
}

// Only the horizontal part of the camera's view counts: below a camera that looks steeply
// down, a car slightly behind it is behind, although the full view axis points at it.
TEST_F(Peloton, TheBehindCheckIgnoresHowFarTheCameraLooksDown) {
  camera->transform().SetPosition({1, 20, 5});
  camera->transform().SetEulerAngles({80, 90, 0});
  ASSERT_GT(glm::dot(glm::vec3(0, 0.5f, 5) - camera->transform().position(), camera->forward()),
            0.0f);
  engine.RunFrames(5);
  EXPECT_FALSE(StartCar().gameObject().activeSelf());
}

// The camera at x = -100 looks along +x. A wreck well behind it leaves the physics world in
// the same check that returns live cars there, and stays in the scene where it lies; wrecks
// a live car just ahead of the camera could still touch stay in the world.
TEST_F(Peloton, WrecksFarBehindTheCameraLeaveThePhysicsWorldAndStayWhereTheyLie) {
  Steps(1);
  const std::vector<Car*> wrecks = Join({{-110, 0.5f, 5}, {-103, 0.5f, 5}, {-95, 0.5f, 5}});
  for (Car* wreck : wrecks) wreck->DestroyCar();
  Steps(1);  // the step drops them from the peloton
  const size_t simulated = world.simulatedObjectCount();
  engine.RunFrames(5);  // the check of frame 5

  EXPECT_FALSE(wrecks[0]->InPhysicsWorld());
  EXPECT_TRUE(wrecks[0]->gameObject().activeInHierarchy());
  ExpectVecNear(wrecks[0]->transform().position(), {-110, 0.5f, 5}, 1e-4f);
  EXPECT_TRUE(wrecks[1]->InPhysicsWorld());
  EXPECT_TRUE(wrecks[2]->InPhysicsWorld());
  EXPECT_EQ(world.simulatedObjectCount(), simulated - 1);
  EXPECT_EQ(controller->cars.size(), 1u);  // the start car, ahead of the camera

  // Back in its pool, the car has its body and colliders again for its next race.
  wrecks[0]->ReturnToPool();
  EXPECT_TRUE(wrecks[0]->InPhysicsWorld());
  EXPECT_TRUE(wrecks[0]->body().enabled());
  Car& again = spawner->InstantiateRandomCar();
  ASSERT_EQ(&again, wrecks[0]);
  Steps(1);
  EXPECT_EQ(world.simulatedObjectCount(), simulated);
}

TEST_F(Peloton, ACarDestroyedByItsOwnStepStaysListedUntilTheNextStep) {
  Steps(1);
  Car& car = StartCar();
  car.transform().SetPosition({0, 25, 5});
  Steps(1);
  ASSERT_EQ(rec.destroyed.size(), 1u);
  EXPECT_EQ(rec.destroyed[0].reason, CarDestructionReason::FALL);
  EXPECT_EQ(controller->cars.size(), 1u);
  Steps(1);
  EXPECT_TRUE(controller->cars.empty());
  EXPECT_EQ(rec.destroyed.size(), 1u);
}

TEST_F(Peloton, CarsAheadOfTheCameraStay) {
  engine.RunFrames(30);
  ASSERT_EQ(controller->cars.size(), 1u);
  EXPECT_TRUE(StartCar().gameObject().activeSelf());
}

// The whole loop on a flat road: cars that fall, touch the track and are driven by their
// own controllers through the physics world.
class PelotonOnRoad : public Peloton {
 protected:
  PelotonOnRoad() : Peloton(true) { Box("Road", {150, -0.5f, 5}, {400, 1, 40}, "Track"); }
};

TEST_F(PelotonOnRoad, AStartedCarDrivesAlongTheHeadingAtASteadySpeed) {
  engine.RunFrames(50);  // settle on the road, waiting
  Car& car = StartCar();
  ASSERT_TRUE(car.Grounded());
  EXPECT_LT(glm::length(car.body().velocity()), 0.5f);

  controller->StartGame();
  engine.RunFrames(150);
  // The car is a box sliding on the road: the speed controller settles where its push
  // (5.3 x the speed error) equals the sliding friction 0.6 x m g.
  const float steady = 10 - 0.6f * 2 * 9.81f / 5.3f;
  const glm::vec3 v = car.body().velocity();
  EXPECT_TRUE(car.Grounded());
  EXPECT_NEAR(glm::length(v), steady, 0.3f);
  EXPECT_NEAR(v.x, glm::length(v), 0.05f);
  EXPECT_NEAR(car.transform().position().z, 5, 0.5f);
  engine.RunFrames(25);
  EXPECT_NEAR(glm::length(car.body().velocity()), glm::length(v), 0.1f);
  EXPECT_TRUE(rec.destroyed.empty());
}

TEST_F(PelotonOnRoad, ACarFollowsATurnOfTheHeading) {
  input->SetEnabled(false);
  engine.RunFrames(20);
  controller->StartGame();
  engine.RunFrames(50);
  input->input = 0.2f;  // 0.2 x pi per second for one second: 36 degrees
  engine.RunFrames(50);
  input->input = 0;
  engine.RunFrames(100);
  Car& car = StartCar();
  const float heading = controller->carsDirection * platform::kRad2Deg;
  EXPECT_NEAR(heading, 126, 0.1f);
  EXPECT_NEAR(platform::DeltaAngle(platform::QuatToEuler(car.transform().rotation()).y, heading), 0,
              3);
  const glm::vec3 v = car.body().velocity();
  EXPECT_NEAR(platform::DeltaAngle(std::atan2(v.x, v.z) * platform::kRad2Deg, heading), 0, 5);
  EXPECT_TRUE(car.Grounded());
  EXPECT_TRUE(rec.destroyed.empty());
}

// The steering keeps the headings' sines from step to step; a history rewritten by other
// code (a level reset assigns it) must be taken up at once, old entries included.
TEST_F(PelotonOnRoad, AHistoryRewrittenFromOutsideIsTakenUpAtOnce) {
  input->SetEnabled(false);
  engine.RunFrames(20);
  controller->StartGame();
  Car& rear = *Join({{-4, 0.3f, 5}}).at(0);
  engine.RunFrames(30);
  const float turned = 2.2f;  // radians: about 126 degrees
  controller->carsDirection = turned;
  for (float& h : *controller->carsDirectionHistory) h = turned;
  rear.currentPelotonPosition = 0.95f;  // far back: steers by one of the oldest headings
  engine.RunFrames(1);
  EXPECT_NEAR(std::abs(rear.lastDirError), turned - kHalfPi, 0.05f);
  EXPECT_NEAR(std::abs(StartCar().lastDirError), turned - kHalfPi, 0.05f);
}

}  // namespace

TEST_F(Peloton, PutsTheLevelTimeAndThePelotonLengthOnTheDebugBoard) {
  Steps(1);
  Join({{20, 0.5f, 5}});
  Steps(1);
  const auto& board = Tolvane::Helpers::FPSDisplay::customValues();
  ASSERT_EQ(board.count("Peloton Len"), 1u);
  EXPECT_FLOAT_EQ(board.at("Peloton Len").duration, 0.1f);
  EXPECT_NEAR(std::stof(board.at("Peloton Len").value), controller->PelotonLength(), 1e-3f);
  engine.RunFrame();  // the level time goes up once per frame
  ASSERT_EQ(board.count("Level time"), 1u);
  EXPECT_FLOAT_EQ(board.at("Level time").duration, 0.0f);
}
