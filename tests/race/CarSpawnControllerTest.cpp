/*
 * Covers how a car passing a gate is multiplied, and which pool the new cars come from. A test
 * posts the gate message on the bus, or moves a car into a real gate volume. The spawner takes
 * cars from its pools, places them around the source and posts the list of them. The fixture's rec
 * keeps both kinds of message, and the assertions read them after the post or the frame. Pools
 * must exist before the spawner takes its first step.
 */
#include "race/CarSpawnController.h"

#include <gtest/gtest.h>

#include <ostream>

#include "helpers/SceneObjectPool.h"
#include "support/RaceFixture.h"

using platform::GameObject;
using racetest::ExpectRotationNear;
using racetest::ExpectVecNear;
using racetest::RaceFixture;

namespace {

class CarPools : public RaceFixture {};

class CarSpawning : public RaceFixture {
 protected:
  // The pool is made in the initializer list, so it is in the scene before the spawner is added
  // and steps once.
  CarSpawning() : pool(CarPool()) {
    spawner = &engine.CreateObject("CarSpawnController").AddComponent<CarSpawnController>();
    Steps(1);  // start-ups
  }

  // A car that passed a gate: turned by 30 degrees, moving and spinning.
  Car& Source(glm::vec3 euler = {0, 30, 0}) {
    Car& car = SpawnCar("Source", {5, 1, 7}, euler, false);
    // This points about 26.6 degrees off the z axis, not along the 30 degree heading. A copied
    // velocity vector can therefore be told from a speed applied along the car's forward.
    car.body().SetVelocity({1, 0, 2});
    // The spin is not zero, so a new car with no spin shows that this part of the motion is not
    // taken over.
    car.body().SetAngularVelocity({0, 1.5f, 0});
    return car;
  }

  // Posts the message a gate would send, without any contact with its volume. Handlers have run
  // when Post returns, so tests check rec with no step in between.
  void Activate(MultiplyTrigger& gate, Car& source) {
    GameMessages::MultiplyTriggerActivated m;
    m.trigger = &gate;
    m.sourceCar = &source;
    bus->Post(m);
  }

  // Visits active objects, so cars resting inactive in a pool do not count, while the source does.
  int ActiveCars() {
    int n = 0;
    engine.scenes().ForEachActiveObject(
        [&](GameObject& go) { n += go.GetComponent<Car>() ? 1 : 0; });
    return n;
  }

  SceneObjectPool& pool;
  CarSpawnController* spawner = nullptr;
};

TEST_F(CarSpawning, TheStartCarComesFromAPoolActiveAndWaiting) {
  Car& car = spawner->InstantiateRandomCar();
  EXPECT_TRUE(car.gameObject().activeInHierarchy());
  EXPECT_FALSE(car.running);
  EXPECT_EQ(car.sourcePool.get(), &pool);
  ASSERT_EQ(spawner->pools.size(), 1u);
}

// Pools are those on "Cars" and its active descendants; each is picked about as often.
TEST_F(CarPools, TheSpawnerPicksAtRandomAmongThePoolsUnderCars) {
  SceneObjectPool& own = CarPool();
  GameObject& cars = own.gameObject();
  auto childPool = [&](const std::string& name, bool active) -> SceneObjectPool& {
    GameObject& go = engine.CreateObject(name);
    go.transform().SetParent(&cars.transform(), false);
    auto& pool = go.AddComponent<SceneObjectPool>();
    // Both pools share one source, so a car tells its origin by sourcePool alone.
    pool.source = own.source;
    go.SetActive(active);
    return pool;
  };
  SceneObjectPool& nested = childPool("Nested", true);
  childPool("Inactive", false);
  auto& spawner = engine.CreateObject("CarSpawnController").AddComponent<CarSpawnController>();
  // The children get their final active state before this step, which is why the inactive pool is
  // missing from the two counted below.
  Steps(1);
  ASSERT_EQ(spawner.pools.size(), 2u);

  int fromOwn = 0, fromNested = 0;
  for (int i = 0; i < 200; ++i) {
    Car& car = spawner.InstantiateRandomCar();
    fromOwn += car.sourcePool.get() == &own ? 1 : 0;
    fromNested += car.sourcePool.get() == &nested ? 1 : 0;
    // Giving the car back before the next pick keeps the 200 rounds from piling up active cars.
    car.ReturnToPool();
  }
  // The sum shows that no car came from a third pool or without a sourcePool.
  EXPECT_EQ(fromOwn + fromNested, 200);
  // With even odds, 200 picks give 100 on average with a standard deviation of about 7. A count of
  // 60 or less lies more than five deviations away, so chance hardly ever fails this.
  EXPECT_GT(fromOwn, 60);
  EXPECT_GT(fromNested, 60);
}

TEST_F(CarPools, WithoutACarPoolTakingACarFails) {
  auto& spawner = engine.CreateObject("CarSpawnController").AddComponent<CarSpawnController>();
  Steps(1);
  EXPECT_THROW(spawner.InstantiateRandomCar(), std::exception);
}

TEST_F(CarSpawning, MultiplierTwoPutsOneRunningCarAboveAndBehindWithTheSourcesMotion) {
  MultiplyTrigger& gate = Gate("G", {0, 0.5f, 40}, 2);
  Car& source = Source();
  const platform::Transform& s = source.transform();

  Activate(gate, source);

  ASSERT_EQ(rec.spawned.size(), 1u);
  // The multiplier counts the source too: a gate of 2 adds one car.
  ASSERT_EQ(rec.spawned[0].cars.size(), 1u);
  EXPECT_EQ(rec.spawned[0].sourceCar.get(), &source);
  Car& car = *rec.spawned[0].cars[0];
  EXPECT_NE(&car, &source);
  // Taken before the step below. With yaw 30 forward is about (0.5, 0, 0.866), so (5, 1, 7) gives
  // about (3.75, 3.2, 4.83).
  const glm::vec3 spawnedAt = s.position() + glm::vec3(0, 2.2f, 0) - 2.5f * s.forward();
  ExpectVecNear(car.transform().position(), spawnedAt, 1e-5f);
  ExpectRotationNear(car.transform().rotation(), s.rotation());
  ExpectVecNear(car.body().velocity(), {1, 0, 2}, 1e-5f);
  ExpectVecNear(car.body().angularVelocity(), glm::vec3(0), 1e-6f);
  EXPECT_TRUE(car.running);
  EXPECT_EQ(car.sourceTrigger.get(), &gate);
  EXPECT_EQ(car.sourcePool.get(), &pool);
  EXPECT_EQ(car.transform().Find("Display")->localScale(), glm::vec3(0.03f));

  // The body leaves the spawn place with that velocity.
  Steps(1);
  ExpectVecNear(car.transform().position(), spawnedAt + glm::vec3(1, 0, 2) * 0.02f, 1e-4f);
  // One step of ordinary gravity would add about 0.2 of downward speed, far more than this
  // tolerance allows.
  ExpectVecNear(car.body().velocity(), {1, 0, 2}, 1e-4f);
}

namespace {
// On the first spawn it hears of, makes a second car pass a gate of its own, then notes what
// the first message still says.
struct NestedGate {
  Tolvane::Mediator* bus = nullptr;
  MultiplyTrigger* gate = nullptr;
  Car* source = nullptr;
  // Stays 0 if the handler never runs, so the check for 1 also proves that it did.
  size_t outerCarsAfterwards = 0;
  bool nested = false;
  void OnSpawned(const GameMessages::CarsSpawned& m) {
    if (nested) return;
    // Set before the post, because that post calls this handler again. Without the flag each spawn
    // would trigger another.
    nested = true;
    GameMessages::MultiplyTriggerActivated inner;
    inner.trigger = gate;
    inner.sourceCar = source;
    bus->Post(inner);
    // Read after the inner post has returned. If both messages shared one list, its size would no
    // longer be 1 here.
    outerCarsAfterwards = m.cars.size();
  }
};
}  // namespace

// The spawner keeps the list of its last message for the next one; a gate passed while a
// message is delivered must get a list of its own and leave the one being delivered alone.
TEST_F(CarSpawning, AGatePassedWhileASpawnIsDeliveredPostsItsOwnList) {
  MultiplyTrigger& two = Gate("Two", {0, 0.5f, 40}, 2);
  MultiplyTrigger& three = Gate("Three", {0, 0.5f, 80}, 3);
  Car& first = Source();
  Car& second = SpawnCar("Second", {-5, 1, 7}, {0, 30, 0}, false);
  NestedGate nester{bus, &three, &second};
  bus->Subscribe<GameMessages::CarsSpawned>({&nester, &NestedGate::OnSpawned});

  Activate(two, first);
  // The recorder hears the first message before nester does, so index 0 is the outer spawn and
  // index 1 the nested one.
  ASSERT_EQ(rec.spawned.size(), 2u);
  EXPECT_EQ(rec.spawned[0].sourceCar.get(), &first);
  EXPECT_EQ(rec.spawned[1].sourceCar.get(), &second);
  EXPECT_EQ(rec.spawned[0].cars.size(), 1u);
  ASSERT_EQ(rec.spawned[1].cars.size(), 2u);
  EXPECT_EQ(nester.outerCarsAfterwards, 1u);
  for (const auto& inner : rec.spawned[1].cars)
    EXPECT_NE(inner.get(), rec.spawned[0].cars[0].get());

  // The next gate's list holds its own cars only.
  Activate(three, first);
  ASSERT_EQ(rec.spawned.size(), 3u);
  EXPECT_EQ(rec.spawned[2].cars.size(), 2u);
  // The bus holds a pointer to nester, a local of this test, so the subscription has to end before
  // it goes out of scope.
  bus->Unsubscribe<GameMessages::CarsSpawned>({&nester, &NestedGate::OnSpawned});
}

struct SlotCase {
  int multiplier;
  // Places across the source in steps of 1.5 along its right: 0 is straight behind it, negative is
  // to its left.
  std::vector<int> slots;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SlotCase& c, std::ostream* os) {
  *os << "multiplier " << c.multiplier;
}

class CarSpawnSlots : public CarSpawning, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(CarSpawnSlots, NewCarsStandInARowAcrossTheSourceLeftmostFirst) {
  const SlotCase& c = GetParam();
  MultiplyTrigger& gate = Gate("G", {0, 0.5f, 40}, c.multiplier);
  Car& source = Source();
  const platform::Transform& s = source.transform();
  const int before = ActiveCars();

  Activate(gate, source);

  // A message is posted even for multiplier 1, with an empty list.
  ASSERT_EQ(rec.spawned.size(), 1u);
  const auto& cars = rec.spawned[0].cars;
  ASSERT_EQ(cars.size(), c.slots.size());
  // Compares the list with the scene, so a car that was activated but not listed would show.
  EXPECT_EQ(ActiveCars(), before + static_cast<int>(c.slots.size()));
  for (size_t i = 0; i < cars.size(); ++i) {
    // Multiplier 5 gives slots -2 to 1, so the sideways offsets are -3, -1.5, 0 and 1.5.
    const glm::vec3 expected = s.position() + glm::vec3(0, 2.2f, 0) - 2.5f * s.forward() +
                               1.5f * static_cast<float>(c.slots[i]) * s.right();
    ExpectVecNear(cars[i]->transform().position(), expected, 1e-5f);
  }
}

// With n new cars the row starts at slot -(n / 2) in whole numbers. Four cars start at -2 and five
// do too, so an even row has its extra car on the left.
INSTANTIATE_TEST_SUITE_P(Multipliers, CarSpawnSlots,
                         ::testing::Values(SlotCase{1, {}}, SlotCase{2, {0}}, SlotCase{3, {-1, 0}},
                                           SlotCase{4, {-1, 0, 1}}, SlotCase{5, {-2, -1, 0, 1}},
                                           SlotCase{6, {-2, -1, 0, 1, 2}}),
                         [](const auto& info) {
                           return "Times" + std::to_string(info.param.multiplier);
                         });

struct RefusalCase {
  const char* name;
  bool upsideDown;
  bool destroyed;
  bool spawnedByThisGate;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class CarSpawnRefusal : public CarSpawning, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CarSpawnRefusal, AnIneligibleSourceSpawnsAndPostsNothing) {
  const RefusalCase& c = GetParam();
  MultiplyTrigger& gate = Gate("G", {0, 0.5f, 40}, 3);
  // A roll of 180 degrees about the forward axis turns the car over and keeps its heading.
  Car& source = Source(c.upsideDown ? glm::vec3(0, 30, 180) : glm::vec3(0, 30, 0));
  if (c.destroyed) source.DestroyCar();
  if (c.spawnedByThisGate) source.sourceTrigger = &gate;
  // Counted after the source may have been destroyed, so its own removal does not look like a
  // change made by the gate.
  const int before = ActiveCars();

  Activate(gate, source);

  // A refused source gives no message at all, unlike multiplier 1, which posts an empty one.
  EXPECT_TRUE(rec.spawned.empty());
  EXPECT_EQ(ActiveCars(), before);
}

INSTANTIATE_TEST_SUITE_P(Sources, CarSpawnRefusal,
                         ::testing::Values(RefusalCase{"UpsideDown", true, false, false},
                                           RefusalCase{"Destroyed", false, true, false},
                                           RefusalCase{"SpawnedByThisGate", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Through real gate volumes: a car spawned at G that drives into G again multiplies nothing
// there, and multiplies at another gate H.
TEST_F(CarSpawning, ACarSpawnedAtAGateMultipliesOnlyAtOtherGates) {
  MultiplyTrigger& g = Gate("G", {0, 0.5f, 0}, 2);
  MultiplyTrigger& h = Gate("H", {0, 0.5f, 30}, 2);
  Car& source = SpawnCar("Source", {-50, 0.5f, 0}, {0, 0, 0}, false);
  // Longer than the 80 frames that cover a new car's first 1.5 seconds, so the source is past them
  // as well.
  engine.RunFrames(100);

  source.transform().SetPosition({0, 0.5f, 0});
  engine.RunFrame();
  ASSERT_EQ(rec.spawned.size(), 1u);
  ASSERT_EQ(rec.spawned[0].cars.size(), 1u);
  Car& spawned = *rec.spawned[0].cars[0];
  // Takes the source out of the gate, so the next activation can come from the spawned car.
  source.transform().SetPosition({-50, 0.5f, 0});
  engine.RunFrames(80);  // past the new car's first 1.5 seconds

  spawned.transform().SetPosition({0, 0.5f, 0});
  engine.RunFrame();
  // The gate still reports the car that was born there. The refusal happens in the spawner, so
  // activated grows while spawned stays at 1.
  ASSERT_EQ(rec.activated.size(), 2u);
  EXPECT_EQ(rec.activated[1].trigger.get(), &g);
  EXPECT_EQ(rec.activated[1].sourceCar.get(), &spawned);
  EXPECT_EQ(rec.spawned.size(), 1u);

  spawned.transform().SetPosition({-50, 0.5f, 10});
  engine.RunFrames(55);  // past the gate cool-down
  spawned.transform().SetPosition({0, 0.5f, 30});
  engine.RunFrame();
  ASSERT_EQ(rec.activated.size(), 3u);
  EXPECT_EQ(rec.activated[2].trigger.get(), &h);
  // The refusal at G is tied to that gate and leaves the car able to multiply at H.
  ASSERT_EQ(rec.spawned.size(), 2u);
  EXPECT_EQ(rec.spawned[1].sourceCar.get(), &spawned);
  EXPECT_EQ(rec.spawned[1].cars.size(), 1u);
}

}  // namespace
