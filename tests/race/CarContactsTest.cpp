/*
 * Checks how a car reacts to what it touches and how it is lost, kept, or handed back to its pool.
 * The tests build a small scene by hand, let physics steps or whole frames run, then compare the
 * car's own fields with the messages gathered in the fixture's recorder. No steering component
 * exists here, so tests that need the car's own step call UpdateCar themselves, followed by the
 * physics step, in the order the steering uses. Gate and appearance tests run frames instead,
 * because they depend on elapsed time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include "helpers/SceneObjectPool.h"
#include "platform/core/Log.h"
#include "platform/physics/BreakablePiece.h"
#include "platform/physics/PhysicsMaterial.h"
#include "race/CarSpawnController.h"
#include "support/RaceFixture.h"

using platform::Asset;
using platform::BoxCollider;
using platform::GameObject;
using platform::Layers;
using platform::PhysicsMaterial;
using platform::Rigidbody;
using racetest::ExpectVecNear;
using racetest::RaceFixture;

namespace {

class CarContacts : public RaceFixture {};

// Compared character by character with the exception text, so a change of wording in the car code
// must be repeated here.
const char* kPoolError =
    "Car's source pool is null. It was already returned to pool or instantiated wrongly";

std::string LayerOf(const GameObject& go) {
  return Layers::LayerToName(go.layer());
}

TEST_F(CarContacts, RestingOnTwoTrackPiecesCountsTwoContactsUntilBothEnd) {
  // The left box spans x from -2 to 0 and the right one from 0.05 to 2.05. The car centred at x =
  // 0 bridges the narrow gap and so has a separate contact with each box.
  GameObject& left = Box("TrackL", {-1, 0, 0}, {2, 1, 4}, "Track");
  GameObject& right = Box("TrackR", {1.05f, 0, 0}, {2, 1, 4}, "Track");
  Car& car = SpawnCar("Car", {0, 0.8f, 0});
  Steps(30);
  EXPECT_EQ(car.trackContacts, 2);
  EXPECT_TRUE(car.Grounded());
  EXPECT_EQ(rec.carTrack.size(), 2u);
  EXPECT_TRUE(rec.destroyed.empty());

  // No physics step runs between switching a piece off and reading the count: deactivation itself
  // has to end the contact.
  left.SetActive(false);
  EXPECT_EQ(car.trackContacts, 1);
  EXPECT_TRUE(car.Grounded());
  right.SetActive(false);
  EXPECT_EQ(car.trackContacts, 0);
  EXPECT_FALSE(car.Grounded());
}

// One row: the layer of the block, whether the car is lost, and how many car and track contacts
// are recorded.
struct LayerCase {
  const char* name;
  const char* layer;
  bool destroyed;
  // Compared only when destroyed is true; the rows of surviving cars hold COLLISION merely to fill
  // the field.
  CarDestructionReason reason;
  size_t carCar;
  size_t carTrack;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LayerCase& c, std::ostream* os) {
  *os << c.name;
}

class CarLayerContacts : public RaceFixture, public ::testing::WithParamInterface<LayerCase> {};

// A car falls onto a block on the given layer.
TEST_P(CarLayerContacts, TheLayerTouchedDecidesWhatHappens) {
  const LayerCase& c = GetParam();
  GameObject& block = Box("Block", {0, 0, 0}, {4, 1, 4}, c.layer);
  Car& car = SpawnCar("Car", {0, 0.8f, 0});
  Steps(20);

  EXPECT_EQ(car.Destroyed(), c.destroyed);
  // An assertion that stops the test, because the checks below read element 0.
  ASSERT_EQ(rec.destroyed.size(), c.destroyed ? 1u : 0u);
  if (c.destroyed) {
    EXPECT_EQ(rec.destroyed[0].car.get(), &car);
    EXPECT_EQ(rec.destroyed[0].reason, c.reason);
    EXPECT_TRUE(rec.destroyed[0].withContact);
    EXPECT_EQ(rec.destroyed[0].other, "Block");
  }
  EXPECT_EQ(rec.carCar.size(), c.carCar);
  EXPECT_EQ(rec.carTrack.size(), c.carTrack);
  // The car is still lying on the block, so the running count equals the number of contacts begun:
  // 1 for Track and 0 for the other layers.
  EXPECT_EQ(car.trackContacts, static_cast<int>(c.carTrack));
  EXPECT_EQ(LayerOf(block), c.layer);  // only breakable obstacles change layer
}

// A solid box on the Pickup layer destroys the car, unlike the pass-through volume on that layer
// in APickupVolumeWithoutPickupWarnsAndIsIgnored.
INSTANTIATE_TEST_SUITE_P(
    Layers, CarLayerContacts,
    ::testing::Values(
        LayerCase{"Ground", "Ground", true, CarDestructionReason::FALL, 0, 0},
        LayerCase{"Unlisted", "Default", true, CarDestructionReason::COLLISION, 0, 0},
        LayerCase{"SolidObstacle", "Obstacle", true, CarDestructionReason::COLLISION, 0, 0},
        LayerCase{"SolidPickup", "Pickup", true, CarDestructionReason::COLLISION, 0, 0},
        LayerCase{"SafeObstacle", "SafeObstacle", false, CarDestructionReason::COLLISION, 0, 0},
        LayerCase{"ObstacleBroken", "ObstacleBroken", false, CarDestructionReason::COLLISION, 0, 0},
        LayerCase{"Car", "Car", false, CarDestructionReason::COLLISION, 1, 0},
        LayerCase{"Track", "Track", false, CarDestructionReason::COLLISION, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Two pieces of one breakable barrier (sleeping bodies), with a bolt below the first.
TEST_F(CarContacts, BreakableObstacleDestroysTheFirstCarAndLetsTheNextPass) {
  GameObject& barrier = engine.CreateObject("Barrier");
  barrier.SetLayer(kLayerObstacle);
  barrier.transform().SetPosition({0, 0.5f, 10});
  std::vector<GameObject*> pieces;
  for (int i = 0; i < 2; ++i) {
    GameObject& piece = engine.CreateObject("Piece" + std::to_string(i));
    piece.SetLayer(kLayerObstacle);
    piece.transform().SetParent(&barrier.transform(), false);
    // Relative to the barrier at (0, 0.5, 10), this puts the pieces at x = 0 and x = 4, straight
    // ahead of the first and second car.
    piece.transform().SetLocalPosition({4.0f * static_cast<float>(i), 0, 0});
    piece.AddComponent<BoxCollider>().size = {1, 1, 1};
    piece.AddComponent<Rigidbody>();
    piece.AddComponent<platform::BreakablePiece>();
    pieces.push_back(&piece);
  }
  // The bolt has no collider and hangs two levels below the barrier. It is here to show that the
  // layer change reaches deeper descendants too.
  GameObject& bolt = engine.CreateObject("Bolt");
  bolt.SetLayer(kLayerObstacle);
  bolt.transform().SetParent(&pieces[0]->transform(), false);

  Car& first = SpawnCar("First", {0, 0.5f, 5}, {0, 0, 0}, false);
  Car& second = SpawnCar("Second", {4, 0.5f, 5}, {0, 0, 0}, false);
  first.body().SetVelocity({0, 0, 5});
  // At 5 units per second a 0.02 s step covers 0.1, so 100 steps allow twice the 5 units between
  // car and barrier. The bound turns a miss into a failed assertion instead of an endless loop.
  for (int i = 0; i < 100 && rec.destroyed.empty(); ++i) Steps(1);

  ASSERT_EQ(rec.destroyed.size(), 1u);
  EXPECT_EQ(rec.destroyed[0].car.get(), &first);
  EXPECT_EQ(rec.destroyed[0].reason, CarDestructionReason::COLLISION);
  EXPECT_EQ(rec.destroyed[0].other, "Piece0");
  // Only Piece0 was hit, yet the entire barrier must change layer. If Piece1 stayed on Obstacle,
  // it would destroy the second car below.
  for (GameObject* go : {&barrier, pieces[0], pieces[1], &bolt})
    EXPECT_EQ(LayerOf(*go), "ObstacleBroken") << go->name();

  // Remembered so the test can prove that the second car really struck Piece1; otherwise it could
  // survive simply by missing it.
  const glm::vec3 untouched = pieces[1]->transform().position();
  second.body().SetVelocity({0, 0, 5});
  Steps(100);
  EXPECT_GT(glm::distance(pieces[1]->transform().position(), untouched), 0.1f);  // it was hit
  EXPECT_FALSE(second.Destroyed());
  EXPECT_EQ(rec.destroyed.size(), 1u);
}

TEST_F(CarContacts, AWreckPostsNothingForObstaclesButStillForTheTrack) {
  Box("BlockA", {0, 0, 0}, {4, 1, 4}, "Default");
  Box("BlockB", {10, 0, 0}, {4, 1, 4}, "Obstacle");
  Box("Ground", {20, 0, 0}, {4, 1, 4}, "Ground");
  Box("Track", {30, 0, 0}, {4, 1, 4}, "Track");
  Car& car = SpawnCar("Car", {0, 0.8f, 0});
  Steps(20);
  ASSERT_EQ(rec.destroyed.size(), 1u);

  // Carries the same wreck to the solid obstacle, the ground and the track in turn. Its velocity
  // is cleared so that every drop starts from rest at the same height.
  for (float x : {10.0f, 20.0f, 30.0f}) {
    car.transform().SetPosition({x, 0.8f, 0});
    car.body().SetVelocity(glm::vec3(0));
    Steps(20);
  }
  EXPECT_EQ(rec.destroyed.size(), 1u);
  EXPECT_EQ(rec.carTrack, std::vector<std::string>{"Track"});
  // Contact counting goes on after destruction, and the three blocks visited earlier leave nothing
  // in the count.
  EXPECT_EQ(car.trackContacts, 1);
}

// Either block may be touched first, and the two layers give different reasons (COLLISION for
// Default, FALL for Ground), so just the number of destructions is checked.
TEST_F(CarContacts, FallingOntoTwoDeadlyBlocksAtOnceIsOneDestruction) {
  Box("BlockL", {-1, 0, 0}, {2, 1, 4}, "Default");
  Box("BlockR", {1.05f, 0, 0}, {2, 1, 4}, "Ground");
  SpawnCar("Car", {0, 0.8f, 0});
  Steps(20);
  EXPECT_EQ(rec.destroyed.size(), 1u);
}

struct LossCase {
  const char* name;
  float height;
  bool upsideDown;
  // Written straight into the car in place of a real contact.
  int trackContacts;
  bool destroyed;
  CarDestructionReason reason;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LossCase& c, std::ostream* os) {
  *os << c.name;
}

class CarLossChecks : public RaceFixture, public ::testing::WithParamInterface<LossCase> {};

TEST_P(CarLossChecks, TurningOverOnTheTrackOrRisingTooHighDestroysWithoutAContact) {
  const LossCase& c = GetParam();
  Car& car =
      SpawnCar("Car", {0, c.height, 0}, c.upsideDown ? glm::vec3(0, 0, 180) : glm::vec3(0), false);
  // The steering normally supplies the shared list of 35 headings; without it the test has to
  // provide one before UpdateCar runs.
  car.directionHistory = History(35, 0);
  car.trackContacts = c.trackContacts;
  // Called without a physics step, so the contact count set above stays as it is and no real
  // contact can cause the loss.
  car.UpdateCar();
  car.UpdateCar();  // a second step adds nothing
  EXPECT_EQ(car.Destroyed(), c.destroyed);
  ASSERT_EQ(rec.destroyed.size(), c.destroyed ? 1u : 0u);
  if (c.destroyed) {
    EXPECT_EQ(rec.destroyed[0].reason, c.reason);
    EXPECT_FALSE(rec.destroyed[0].withContact);
  }
}

// The height limit is strict: 20 is kept and 20.5 is lost. Being upside down counts only with a
// track contact, and it takes precedence over height, as the row at 25 shows by expecting
// TURN_OVER rather than FALL.
INSTANTIATE_TEST_SUITE_P(
    Checks, CarLossChecks,
    ::testing::Values(
        LossCase{"UpsideDownOnTrack", 1, true, 1, true, CarDestructionReason::TURN_OVER},
        LossCase{"UpsideDownInTheAir", 5, true, 0, false, CarDestructionReason::COLLISION},
        LossCase{"UprightOnTrack", 1, false, 1, false, CarDestructionReason::COLLISION},
        LossCase{"AboveTwenty", 20.5f, false, 0, true, CarDestructionReason::FALL},
        LossCase{"AtTwenty", 20, false, 0, false, CarDestructionReason::COLLISION},
        LossCase{"UpsideDownOnTrackAboveTwenty", 25, true, 1, true,
                 CarDestructionReason::TURN_OVER}),
    [](const auto& info) { return std::string(info.param.name); });

// Stepped as the steering steps it: the car's step, then the physics world.
TEST_F(CarContacts, AnUpsideDownCarFallingOntoTheTrackTurnsOverTheStepAfterLanding) {
  Box("Track", {0, 0, 0}, {4, 1, 4}, "Track");
  Car& car = SpawnCar("Car", {0, 3, 0}, {0, 0, 180});
  car.directionHistory = History(35, 0);
  int landed = -1, destroyedAt = -1;
  for (int i = 0; i < 100 && !car.Destroyed(); ++i) {
    car.UpdateCar();
    if (car.Destroyed()) {
      destroyedAt = i;
      break;
    }
    Steps(1);
    // The contact begins in the physics step, after this round's UpdateCar has already run. A
    // landing in round 20 is therefore first seen by the car's check in round 21, which is why
    // landed + 1 is expected.
    if (landed < 0 && car.trackContacts > 0) landed = i;
  }
  ASSERT_GE(landed, 0);
  EXPECT_EQ(destroyedAt, landed + 1);
  ASSERT_EQ(rec.destroyed.size(), 1u);
  EXPECT_EQ(rec.destroyed[0].reason, CarDestructionReason::TURN_OVER);
  EXPECT_FALSE(rec.destroyed[0].withContact);
}

class CarOffTrack : public RaceFixture {
 protected:
  // Steps the car as the steering does (its step, then the world) until it is destroyed or
  // `steps` have run; returns the number of car steps taken.
  int StepAsTheSteeringDoes(Car& car, int steps, const std::function<void()>& afterStep = {}) {
    int taken = 0;
    while (taken < steps && !car.Destroyed()) {
      car.UpdateCar();
      // Counted before the destruction check, so the step that destroys the car is included in the
      // result.
      ++taken;
      // Leaves before the world moves on, so afterStep is not called for the step that destroyed
      // the car.
      if (car.Destroyed()) break;
      Steps(1);
      if (afterStep) afterStep();
    }
    return taken;
  }
};

// A car that fell onto a wreck lying on the ground touches neither track nor ground: without
// a limit it would never be destroyed and the level would never end.
TEST_F(CarOffTrack, ACarStrandedOnAWreckIsLostAfterFourSecondsOffTheTrack) {
  // The top of the ground is at y = 0. The first car lands on it and becomes the wreck that the
  // second one will rest on.
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, "Ground");
  Car& wreck = SpawnCar("Wreck", {0, 0.3f, 0});
  Steps(50);
  ASSERT_TRUE(wreck.Destroyed());
  const glm::vec3 wreckAt = wreck.transform().position();

  Car& stranded = SpawnCar("Stranded", wreckAt + glm::vec3(0, 0.55f, 0));
  stranded.directionHistory = History(35, 0);
  const int steps = StepAsTheSteeringDoes(stranded, 400);
  // Guards the setup: without this contact the car could have been lost for another reason than
  // being stranded.
  EXPECT_FALSE(rec.carCar.empty()) << "the car did not come to rest on the wreck";
  EXPECT_EQ(stranded.trackContacts, 0);
  // The car has had no track contact since its first step, so the time runs from there: 200 x 0.02
  // s = 4 s. Without a limit the helper would return 400.
  EXPECT_EQ(steps, 200);  // 4 s of 0.02 s steps, not one step less
  ASSERT_EQ(rec.destroyed.size(), 2u);
  EXPECT_EQ(rec.destroyed[1].car.get(), &stranded);
  EXPECT_EQ(rec.destroyed[1].reason, CarDestructionReason::FALL);
  EXPECT_FALSE(rec.destroyed[1].withContact);

  // Both wrecks of a fall stay where they are: no pool, no move.
  Steps(50);
  EXPECT_TRUE(wreck.gameObject().activeInHierarchy());
  EXPECT_TRUE(stranded.gameObject().activeInHierarchy());
  ExpectVecNear(wreck.transform().position(), wreckAt, 0.05f);
  EXPECT_GT(stranded.transform().position().y, wreckAt.y + 0.3f);
}

// A jump of nearly four seconds, staying below the height limit, lands on the next piece of
// track; a second such jump after the landing is allowed its full four seconds again.
TEST_F(CarOffTrack, ACarInALongJumpThatLandsInTimeIsKept) {
  // All three tops are at y = 0, and the pieces cover z from -3 to 3, 29 to 43 and 65 to 79. Their
  // centres lie 36 apart, about the length of one jump.
  Box("TrackA", {0, -0.5f, 0}, {6, 1, 6}, "Track");
  Box("TrackB", {0, -0.5f, 36}, {6, 1, 14}, "Track");
  Box("TrackC", {0, -0.5f, 72}, {6, 1, 14}, "Track");
  Car& car = SpawnCar("Car", {0, 0.3f, 0});
  car.directionHistory = History(35, 0);
  StepAsTheSteeringDoes(car, 25);
  ASSERT_GT(car.trackContacts, 0);

  for (int jump = 0; jump < 2; ++jump) {
    SCOPED_TRACE("jump " + std::to_string(jump));
    // Under gravity of 9.81 the flight lasts about 2 x 18.5 / 9.81 = 3.77 s, rises about 18.5^2 /
    // 19.62 = 17.4 and covers about 9.5 x 3.77 = 35.8 along z. That stays just inside both the
    // four-second and the height limit.
    car.body().SetVelocity({0, 18.5f, 9.5f});
    float highest = 0;
    float longestOffTrack = 0;
    StepAsTheSteeringDoes(car, 400, [&] {
      highest = std::max(highest, car.transform().position().y);
      // Sampled after every step because landing sets secondsOffTrack back to zero, so the longest
      // value could not be read afterwards.
      longestOffTrack = std::max(longestOffTrack, car.secondsOffTrack);
    });
    EXPECT_FALSE(car.Destroyed());
    EXPECT_GT(car.trackContacts, 0) << "the car did not land";
    EXPECT_EQ(car.secondsOffTrack, 0.0f);
    EXPECT_GT(longestOffTrack, 3.6f) << "not a long jump";
    EXPECT_LT(longestOffTrack, Car::kSecondsOffTrackToFall);
    EXPECT_LT(highest, 20.0f);
    // Land, come to rest, and stand still on the new piece so the next jump starts from it.
    car.body().SetVelocity(glm::vec3(0));
  }
  EXPECT_TRUE(rec.destroyed.empty());
}

class CarGates : public RaceFixture {
 protected:
  // Puts the car inside `where`, runs one frame, and takes it out again.
  void Visit(Car& car, glm::vec3 where) {
    // The first frame lets the gate notice the car, the second lets the overlap end. A visit
    // therefore takes two frames, which the frame counts in the tests allow for.
    car.transform().SetPosition(where);
    engine.RunFrame();
    car.transform().SetPosition({-50, 0.5f, 0});
    engine.RunFrame();
  }
};

TEST_F(CarGates, AGateCoolDownOfOneSecondKeepsTheSecondOfTwoCloseGatesQuiet) {
  MultiplyTrigger& g1 = Gate("G1", {0, 0.5f, 0});
  Gate("G2", {0, 0.5f, 10});
  MultiplyTrigger& g3 = Gate("G3", {0, 0.5f, 20});
  Car& car = SpawnCar("Car", {-50, 0.5f, 0}, {0, 0, 0}, false);
  engine.RunFrames(100);  // past the first 1.5 seconds

  Visit(car, {0, 0.5f, 0});  // 2.02 s
  // Frames last 0.02 s. The visits touch the gates in frames 101, 141 and 156, at 2.02, 2.82 and
  // 3.12 s. The third comes 0.3 s after the ignored second, so the cool-down must run from the
  // last activation and not from the last touch.
  engine.RunFrames(38);
  Visit(car, {0, 0.5f, 10});  // 0.8 s later
  engine.RunFrames(13);
  Visit(car, {0, 0.5f, 20});  // 1.1 s after the first

  ASSERT_EQ(rec.activated.size(), 2u);
  EXPECT_EQ(rec.activated[0].trigger.get(), &g1);
  EXPECT_EQ(rec.activated[0].sourceCar.get(), &car);
  EXPECT_EQ(rec.activated[1].trigger.get(), &g3);
  EXPECT_TRUE(rec.destroyed.empty());  // a trigger volume is no obstacle
}

TEST_F(CarGates, ACarFreshFromAPoolCannotActivateAGateForOneAndAHalfSeconds) {
  SceneObjectPool& pool = CarPool();
  Gate("G", {0, 0.5f, 30});
  engine.RunFrames(50);
  Car& car = *pool.Pop().GetComponent<Car>();  // at 1.0 s
  car.transform().SetPosition({-50, 0.5f, 0});
  // The pool hands the car out at frame 50. The visits fall in frames 120 and 130, at 2.4 and 2.6
  // s. Since 2.4 s is already past 1.5 s of game time, the first refusal shows that the wait is
  // counted from the hand-out.
  engine.RunFrames(69);
  Visit(car, {0, 0.5f, 30});  // 1.4 s after the hand-out
  EXPECT_TRUE(rec.activated.empty());
  engine.RunFrames(8);
  Visit(car, {0, 0.5f, 30});  // 1.6 s after
  EXPECT_EQ(rec.activated.size(), 1u);
}

TEST_F(CarContacts, APickupVolumeWithoutPickupWarnsAndIsIgnored) {
  platform::LogCapture log;
  // The final argument makes the box a volume the car can overlap instead of a solid obstacle.
  Box("Sign", {0, 0.5f, 0}, {2, 2, 2}, "Pickup", true);
  Car& car = SpawnCar("Car", {0, 0.5f, 0}, {0, 0, 0}, false);
  Steps(2);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "No IPickup"));
  EXPECT_FALSE(car.Destroyed());
}

class CarPoolReturn : public RaceFixture {
 protected:
  // The pool is made before the spawner, and the single step runs the spawner's start-up before a
  // test asks it for a car.
  CarPoolReturn() : pool(CarPool()) {
    spawner = &engine.CreateObject("CarSpawnController").AddComponent<CarSpawnController>();
    Steps(1);
  }
  SceneObjectPool& pool;
  CarSpawnController* spawner = nullptr;
};

// Two groups of fields are told apart: those tied to one use of the car are cleared, while the
// steering and speed controller values carry over to its next use.
TEST_F(CarPoolReturn, ReturningResetsTheLifecycleAndKeepsTheDrivingState) {
  Car& car = spawner->InstantiateRandomCar();
  MultiplyTrigger& gate = Gate("G", {0, 0.5f, 30});
  car.sourceTrigger = &gate;
  car.running = true;
  car.currentPelotonPosition = 0.4f;
  car.lastDirError = 0.2f;
  // Feeds an error of 3 into the speed controller, which is read back through lastError after the
  // return.
  car.velocityPid.Update(3, 0.02f);
  car.DestroyCar();

  car.ReturnToPool();

  EXPECT_FALSE(car.gameObject().activeSelf());
  ASSERT_EQ(pool.instances.size(), 1u);
  EXPECT_EQ(pool.instances[0].get(), &car.gameObject());
  EXPECT_FALSE(car.Destroyed());
  EXPECT_FALSE(car.running);
  EXPECT_EQ(car.lastSpawnTime, 0);
  EXPECT_EQ(car.sourcePool, nullptr);
  EXPECT_EQ(car.sourceTrigger, nullptr);
  EXPECT_FLOAT_EQ(car.currentPelotonPosition, 0.4f);
  EXPECT_FLOAT_EQ(car.lastDirError, 0.2f);
  EXPECT_FLOAT_EQ(car.velocityPid.lastError(), 3);
}

TEST_F(CarPoolReturn, ReturningTwiceRaisesTheSourcePoolErrorAndChangesNothing) {
  Car& car = spawner->InstantiateRandomCar();
  car.ReturnToPool();
  // Both fields get values that a successful return would reset. Finding them unchanged shows that
  // the error is raised before anything is touched.
  car.running = true;
  car.destroyed = true;
  try {
    car.ReturnToPool();
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), kPoolError);
  }
  EXPECT_TRUE(car.running);
  EXPECT_TRUE(car.Destroyed());
  // A second entry would let the pool hand out one car twice.
  EXPECT_EQ(pool.instances.size(), 1u);
}

TEST_F(CarContacts, ACarNotTakenFromAPoolCannotBeReturned) {
  Car& car = SpawnCar("Car", {0, 5, 0}, {0, 0, 0}, false);
  try {
    car.ReturnToPool();
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), kPoolError);
  }
  // The refused return must not switch the car off either.
  EXPECT_TRUE(car.gameObject().activeSelf());
}

struct MaterialCase {
  const char* name;
  bool destroyBeforeReturn;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MaterialCase& c, std::ostream* os) {
  *os << c.name;
}

// Builds on CarPoolReturn because the car must come from a pool before it can be returned.
class CarMaterials : public CarPoolReturn, public ::testing::WithParamInterface<MaterialCase> {};

// Destruction moves the collider's material into originalMaterial, and the return moves it back. A
// car that was never destroyed must keep its present material, even when originalMaterial still
// holds another one.
TEST_P(CarMaterials, DestructionClearsTheMaterialAndTheReturnRestoresIt) {
  const Asset<PhysicsMaterial> grip(std::make_shared<PhysicsMaterial>(), "grip");
  const Asset<PhysicsMaterial> stale(std::make_shared<PhysicsMaterial>(), "stale");
  Car& car = spawner->InstantiateRandomCar();
  BoxCollider& box = *car.GetComponent<BoxCollider>();
  box.material = grip;
  if (GetParam().destroyBeforeReturn) {
    car.DestroyCar();
    EXPECT_EQ(box.material.get(), nullptr);
    EXPECT_EQ(car.originalMaterial, grip);
  } else {
    car.originalMaterial = stale;  // left from an earlier destruction
  }
  car.ReturnToPool();
  EXPECT_EQ(box.material, grip);
}

INSTANTIATE_TEST_SUITE_P(Cases, CarMaterials,
                         ::testing::Values(MaterialCase{"Destroyed", true},
                                           MaterialCase{"NotDestroyed", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarContacts, AppearanceGrowsTheModelFromTinyToFullInHalfASecond) {
  Car& car = SpawnCar("Car", {0, 5, 0}, {0, 0, 0}, false);
  platform::Transform& display = *car.transform().Find("Display");
  car.AnimateAppearance();
  // Read before any frame runs, so the call itself has to shrink the model; otherwise it would
  // show at full size for a moment.
  EXPECT_EQ(display.localScale(), glm::vec3(0.03f));
  // Only the Display child is scaled; the collider keeps its full size while the model grows.
  EXPECT_EQ(car.GetComponent<BoxCollider>()->size, kCarSize);
  // 25 frames of 0.02 s make exactly the half second the growth takes.
  engine.RunFrames(25);
  racetest::ExpectVecNear(display.localScale(), glm::vec3(1), 1e-5f);
}

}  // namespace
