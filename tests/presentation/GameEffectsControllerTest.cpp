#include "presentation/GameEffectsController.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/Contact.h"
#include "presentation/EasyEffects.h"
#include "presentation/EffectTemplates.h"
#include "support/RaceFixture.h"

using platform::GameObject;
using Tolvane::EasyEffects;
using namespace racetest;

namespace {

// One effect that was played: its name, where, and the scale its copy was given.
struct Played {
  std::string name;
  glm::vec3 position{0};
  float scale = 1;
};

// Positions compare to a tolerance: copies are placed through their parent's transform.
bool operator==(const Played& a, const Played& b) {
  return a.name == b.name && glm::distance(a.position, b.position) < 1e-4f && a.scale == b.scale;
}

void PrintTo(const Played& p, std::ostream* os) {
  *os << p.name << " at (" << p.position.x << ", " << p.position.y << ", " << p.position.z
      << ") scale " << p.scale;
}

// The bus, "GameEasyEffects" with one-shot stand-ins for the seven effects, and the
// controller with its start-up step run.
class GameEffects : public RaceFixture {
 protected:
  GameEffects() {
    ee = &engine.CreateObject("GameEasyEffects").AddComponent<EasyEffects>();
    ee->definitions = effectstest::GameDefinitions();
    controller =
        &engine.CreateObject("GameEffectsController").AddComponent<GameEffectsController>();
    engine.RunFrames(1);
  }

  // What has been played and is still running, oldest first.
  std::vector<Played> Running() const {
    std::vector<Played> out;
    for (const EasyEffects::RunningPS& r : ee->runningInstances)
      out.push_back({*r.name, r.ps->transform().position(), r.ps->transform().localScale().x});
    return out;
  }

  // A car of the pool "Cars" at `at`, as the spawner hands it out.
  Car& PooledCar(SceneObjectPool& pool, glm::vec3 at) {
    GameObject& go = pool.Pop();
    go.transform().SetPosition(at);
    Car& car = *go.GetComponent<Car>();
    car.sourcePool = &pool;
    return car;
  }

  static platform::Contact ContactAt(glm::vec3 point, float relativeSpeed) {
    platform::Contact c;
    c.contacts.push_back({point, {0, 1, 0}, 0});
    // 3-4-5 sides, so the magnitude is exactly the speed and not just its x.
    c.relativeVelocity = glm::vec3(0.6f, 0, -0.8f) * relativeSpeed;
    return c;
  }

  EasyEffects* ee = nullptr;
  GameEffectsController* controller = nullptr;
};

}  // namespace

TEST_F(GameEffects, FindsThePlayerAndSubscribesToTheRaceMessages) {
  EXPECT_EQ(controller->ee.get(), ee);
  // One subscriber is the fixture's recording.
  EXPECT_EQ(bus->SubscriberCount<GameMessages::CarsSpawned>(), 2u);
  EXPECT_EQ(bus->SubscriberCount<GameMessages::CarDestroyed>(), 2u);
  EXPECT_EQ(bus->SubscriberCount<GameMessages::CarCarCollision>(), 2u);
  EXPECT_EQ(bus->SubscriberCount<GameMessages::CarTrackCollision>(), 2u);
  EXPECT_EQ(bus->SubscriberCount<GameMessages::MoneyPickedUp>(), 2u);
  EXPECT_EQ(bus->SubscriberCount<GameMessages::FinishReached>(), 1u);
}

TEST_F(GameEffects, EverySpawnedCarFlashesTwice) {
  SceneObjectPool& pool = CarPool();
  GameMessages::CarsSpawned m;
  m.cars = {&PooledCar(pool, {1, 0, 2}), &PooledCar(pool, {-1, 0, 3})};
  bus->Post(m);
  EXPECT_EQ(Running(), (std::vector<Played>{{"spawn-1", {1, 0, 2}},
                                            {"spawn-2", {1, 0, 2}},
                                            {"spawn-1", {-1, 0, 3}},
                                            {"spawn-2", {-1, 0, 3}}}));

  bus->Post(GameMessages::CarsSpawned{});
  EXPECT_EQ(Running().size(), 4u);
}

// A car destroyed by a collision explodes twice, doubled in size, and leaves the track: it
// goes back to its pool.
TEST_F(GameEffects, ACollisionExplodesTheCarAndPoolsIt) {
  SceneObjectPool& pool = CarPool();
  Car& car = PooledCar(pool, {4, 1, 9});
  GameMessages::CarDestroyed m;
  m.car = &car;
  m.reason = CarDestructionReason::COLLISION;
  bus->Post(m);
  EXPECT_EQ(Running(),
            (std::vector<Played>{{"explosion-1", {4, 1, 9}, 2}, {"explosion-2", {4, 1, 9}, 2}}));
  EXPECT_FALSE(car.gameObject().activeSelf());
  ASSERT_EQ(pool.instances.size(), 1u);
  EXPECT_EQ(pool.instances[0].get(), &car.gameObject());
  EXPECT_EQ(car.sourcePool, nullptr);
}

// Without its explosion the car still leaves the track; the error still reaches the poster.
TEST_F(GameEffects, ACarLeavesTheTrackEvenWhenItsExplosionFails) {
  ee->definitions.erase(ee->definitions.begin() + 2);  // "explosion-1"
  SceneObjectPool& pool = CarPool();
  Car& car = PooledCar(pool, {0, 0, 0});
  GameMessages::CarDestroyed m;
  m.car = &car;
  m.reason = CarDestructionReason::COLLISION;
  try {
    bus->Post(m);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "No particle system definition explosion-1");
  }
  EXPECT_FALSE(car.gameObject().activeSelf());
  EXPECT_EQ(pool.instances.size(), 1u);
}

namespace {

// The contact messages, the other destruction reasons and the pickups: what each plays.
struct MessageCase {
  const char* label;
  enum Kind { CarCar, CarTrack, Fall, FallWithoutContact, TurnOver, Money } kind;
  float relativeSpeed;
  std::vector<Played> expected;
};

void PrintTo(const MessageCase& c, std::ostream* os) {
  *os << c.label;
}

}  // namespace

class GameEffectsPerMessage : public GameEffects,
                              public ::testing::WithParamInterface<MessageCase> {};

TEST_P(GameEffectsPerMessage, PlaysTheMatchingEffects) {
  const MessageCase& c = GetParam();
  const glm::vec3 point(1, 2, 3);
  SceneObjectPool& pool = CarPool();
  Car& car = PooledCar(pool, {5, 0, 8});
  const platform::Contact contact = ContactAt(point, c.relativeSpeed);
  switch (c.kind) {
    case MessageCase::CarCar:
      bus->Post(GameMessages::CarCarCollision{{}, &contact});
      break;
    case MessageCase::CarTrack:
      bus->Post(GameMessages::CarTrackCollision{{}, &contact});
      break;
    case MessageCase::Fall:
      bus->Post(GameMessages::CarDestroyed{{}, &car, CarDestructionReason::FALL, &contact});
      break;
    case MessageCase::FallWithoutContact:
      bus->Post(GameMessages::CarDestroyed{{}, &car, CarDestructionReason::FALL, nullptr});
      break;
    case MessageCase::TurnOver:
      bus->Post(GameMessages::CarDestroyed{{}, &car, CarDestructionReason::TURN_OVER, &contact});
      break;
    case MessageCase::Money: {
      GameObject& coin = engine.CreateObject("Coin");
      coin.transform().SetPosition({-2, 1, 30});
      bus->Post(GameMessages::MoneyPickedUp{{}, &coin, 5});
      break;
    }
  }
  EXPECT_EQ(Running(), c.expected);
  EXPECT_TRUE(car.gameObject().activeSelf());  // only a collision pools the car
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameEffectsPerMessage,
    ::testing::Values(
        MessageCase{"CarCarAtThreshold", MessageCase::CarCar, 2.5f, {}},
        MessageCase{"CarCarAboveThreshold", MessageCase::CarCar, 2.6f, {{"sparks-1", {1, 2, 3}}}},
        MessageCase{"CarTrackAtThreshold", MessageCase::CarTrack, 2.5f, {}},
        MessageCase{
            "CarTrackAboveThreshold", MessageCase::CarTrack, 2.6f, {{"sparks-1", {1, 2, 3}}}},
        MessageCase{"FallWithFastContact",
                    MessageCase::Fall,
                    3,
                    {{"sparks-1", {1, 2, 3}}, {"dust-1", {5, 0, 8}, 3}}},
        MessageCase{"FallWithSlowContact", MessageCase::Fall, 1, {{"dust-1", {5, 0, 8}, 3}}},
        MessageCase{"FallWithoutContact", MessageCase::FallWithoutContact, 9, {}},
        MessageCase{"TurnOver", MessageCase::TurnOver, 9, {}},
        MessageCase{"Money", MessageCase::Money, 0, {{"money-1", {-2, 1, 30}}}}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return info.param.label; });

// Records that cannot place an effect are reported, never followed into nothing.
TEST_F(GameEffects, ContactMessagesWithoutAPointAreErrors) {
  EXPECT_THROW(bus->Post(GameMessages::CarCarCollision{}), std::invalid_argument);
  const platform::Contact empty;
  EXPECT_THROW(bus->Post(GameMessages::CarTrackCollision{{}, &empty}), std::invalid_argument);
  EXPECT_TRUE(Running().empty());
}

// Cars and pickups gone before the news arrives are skipped; the others still play.
TEST_F(GameEffects, DestroyedCarsAndPickupsAreSkipped) {
  SceneObjectPool& pool = CarPool();
  Car& gone = PooledCar(pool, {0, 0, 0});
  Car& here = PooledCar(pool, {7, 0, 0});
  GameMessages::CarsSpawned spawned;
  spawned.cars = {&gone, &here};
  GameObject& coin = engine.CreateObject("Coin");
  GameMessages::MoneyPickedUp money{{}, &coin, 1};
  engine.DestroyImmediate(gone.gameObject());
  engine.DestroyImmediate(coin);
  bus->Post(spawned);
  bus->Post(money);
  EXPECT_EQ(Running(), (std::vector<Played>{{"spawn-1", {7, 0, 0}}, {"spawn-2", {7, 0, 0}}}));
}

TEST(GameEffectsStartUp, WithoutGameEasyEffectsItSubscribesToNothing) {
  platform::LogCapture log;
  platform::Engine engine;
  RegisterGameComponents();
  auto& bus = engine.CreateObject("Mediator").AddComponent<Tolvane::Mediator>();
  auto& controller =
      engine.CreateObject("GameEffectsController").AddComponent<GameEffectsController>();
  engine.RunFrames(1);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "No EasyEffects named GameEasyEffects"));
  EXPECT_EQ(controller.ee, nullptr);
  EXPECT_FALSE(bus.HasEntry<GameMessages::CarsSpawned>());
  EXPECT_FALSE(bus.HasEntry<GameMessages::CarDestroyed>());
  EXPECT_FALSE(bus.HasEntry<GameMessages::CarCarCollision>());
  EXPECT_FALSE(bus.HasEntry<GameMessages::CarTrackCollision>());
  EXPECT_FALSE(bus.HasEntry<GameMessages::MoneyPickedUp>());
}

// ---------------------------------------------------------------- speed streaks

namespace {

// The controller with a streak system and a main camera that the test moves every frame.
class SpeedStreaks : public GameEffects {
 protected:
  SpeedStreaks() {
    camera = &MainCamera({50, 3, -20}, {0, 90, 0}).gameObject();  // looking along +x
    GameObject& go = engine.CreateObject("SpeedStreaks");
    streaks = &go.AddComponent<platform::ParticleSystem>();
    streaks->emission.enabled = false;
    streaks->velocityOverLifetime.velocity = {0, 1.25f, 0};
    controller->speedParticles = streaks;
  }

  // Frames with the camera moving at `velocity` (units per second).
  void Move(glm::vec3 velocity, int frames) {
    for (int i = 0; i < frames; ++i) {
      camera->transform().SetPosition(camera->transform().position() +
                                      velocity * engine.options().frameTime);
      engine.RunFrame();
    }
  }
  glm::vec3 Streak() const { return streaks->velocityOverLifetime.velocity; }

  GameObject* camera = nullptr;
  platform::ParticleSystem* streaks = nullptr;
};

}  // namespace

TEST_F(SpeedStreaks, EmitWhileTheCameraIsFastAndStayAheadOfIt) {
  Move({12, 0, 0}, 3);
  EXPECT_TRUE(streaks->emission.enabled);
  ExpectVecNear(streaks->transform().position(),
                camera->transform().position() + glm::vec3(10, 0, 0), 1e-3f);
  ExpectVecNear(Streak(), {-15.5f, 1.25f, 0}, 1e-3f);  // y is the designer's

  Move({8, 0, 0}, 2);
  EXPECT_FALSE(streaks->emission.enabled);
  Move({0, 0, 11}, 2);
  EXPECT_TRUE(streaks->emission.enabled);
  ExpectVecNear(Streak(), {0, 1.25f, -15.5f}, 1e-3f);
}

// The streaks run against the whole motion: a climb shortens their ground components.
TEST_F(SpeedStreaks, FollowTheDirectionOfMotion) {
  Move({9, 20, 12}, 3);  // |v| = 25
  ExpectVecNear(Streak(), {-15.5f * 9 / 25, 1.25f, -15.5f * 12 / 25}, 1e-3f);
  Move({0, 0, 0}, 2);
  EXPECT_FALSE(streaks->emission.enabled);
  ExpectVecNear(Streak(), {0, 1.25f, 0}, 1e-6f);
}

// The camera starts far from the origin: the first sampled frame measures nothing, so no
// streaks flash at the start of a level.
TEST_F(SpeedStreaks, TheFirstSampledFrameDoesNotFlash) {
  EXPECT_FALSE(streaks->emission.enabled);
  Move({0, 0, 0}, 1);
  EXPECT_FALSE(streaks->emission.enabled);
}

TEST_F(SpeedStreaks, InactiveStreaksAreLeftAlone) {
  Move({12, 0, 0}, 2);
  const glm::vec3 sampled = controller->prevCameraPos;
  const glm::vec3 placed = streaks->transform().position();
  streaks->gameObject().SetActive(false);
  Move({30, 0, 0}, 3);
  EXPECT_EQ(controller->prevCameraPos, sampled);
  EXPECT_EQ(streaks->transform().position(), placed);
  EXPECT_TRUE(streaks->emission.enabled);

  controller->speedParticles = nullptr;
  Move({30, 0, 0}, 1);
  EXPECT_EQ(controller->prevCameraPos, sampled);
}

// With the game paused (time scale 0) there is no speed to measure: nothing changes, and
// no division by a zero frame time.
TEST_F(SpeedStreaks, APausedFrameChangesNothing) {
  Move({12, 0, 0}, 2);
  const glm::vec3 before = Streak();
  engine.SetTimeScale(0);
  Move({12, 0, 0}, 2);
  EXPECT_TRUE(streaks->emission.enabled);
  EXPECT_EQ(Streak(), before);
}
