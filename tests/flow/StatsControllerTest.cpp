#include "flow/StatsController.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "flow/StatsRegistration.h"
#include "messaging/Mediator.h"
#include "platform/core/Engine.h"

namespace {

// A bus and a stats controller whose start-up step (where it subscribes) has run.
class Stats : public ::testing::Test {
 protected:
  Stats() {
    RegisterFlowStats();
    bus = &engine.CreateObject("Mediator").AddComponent<Tolvane::Mediator>();
    stats = &engine.CreateObject("StatsController").AddComponent<StatsController>();
    engine.RunFrames(1);
  }

  void Money(int amount) {
    GameMessages::MoneyPickedUp m;
    m.amount = amount;
    bus->Post(m);
  }
  void Spawned(size_t count) {
    GameMessages::CarsSpawned m;
    m.cars.resize(count);  // the counting needs the list's length only
    bus->Post(m);
  }
  void Destroyed(CarDestructionReason reason) {
    GameMessages::CarDestroyed m;
    m.reason = reason;
    bus->Post(m);
  }

  platform::Engine engine;
  Tolvane::Mediator* bus = nullptr;
  StatsController* stats = nullptr;
};

}  // namespace

TEST_F(Stats, CountsStartAtZero) {
  EXPECT_EQ(stats->Money(), 0);
  EXPECT_EQ(stats->CarsSpawned(), 0);
  EXPECT_EQ(stats->CarsDestroyed(), 0);
}

TEST_F(Stats, MoneyIsTheSumOfThePickups) {
  Money(10);
  Money(15);
  EXPECT_EQ(stats->Money(), 25);
  EXPECT_EQ(stats->CarsSpawned(), 0);
}

TEST_F(Stats, SpawnedCountsTheCarsOfEachMessage) {
  Spawned(3);
  Spawned(0);
  EXPECT_EQ(stats->CarsSpawned(), 3);
}

TEST_F(Stats, EveryDestructionCountsWhateverTheReason) {
  Destroyed(CarDestructionReason::COLLISION);
  Destroyed(CarDestructionReason::FALL);
  Destroyed(CarDestructionReason::TURN_OVER);
  EXPECT_EQ(stats->CarsDestroyed(), 3);
  EXPECT_EQ(stats->CarsSpawned(), 0);
}

// Counts stop at the ends of the 32-bit range instead of wrapping into nonsense.
TEST_F(Stats, CountsSaturateInsteadOfWrapping) {
  Money(INT_MAX);
  Money(1);
  EXPECT_EQ(stats->Money(), INT_MAX);
  Money(INT_MIN);
  Money(INT_MIN);
  EXPECT_EQ(stats->Money(), INT_MIN);
}

// It listens from its start-up step on: messages before it are not counted.
TEST(StatsStartUp, SubscribesInTheStartUpStep) {
  platform::Engine engine;
  RegisterFlowStats();
  auto& bus = engine.CreateObject("Mediator").AddComponent<Tolvane::Mediator>();
  auto& stats = engine.CreateObject("StatsController").AddComponent<StatsController>();
  GameMessages::MoneyPickedUp m;
  m.amount = 5;
  bus.Post(m);
  engine.RunFrames(1);
  bus.Post(m);
  EXPECT_EQ(stats.Money(), 5);
}
