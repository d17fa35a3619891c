/*
 * Runs three presentation components in small engines and checks what they leave in the render
 * settings and the transforms. The fog tests drive the component directly. The bounce tests post
 * CarsSpawned on the fixture's bus and then step frames, so the bounce has to be subscribed before
 * the first post. The camera tests put the smoothing on one object with a mover that advances one
 * unit per physics step, which lets a position be read as a count of steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "PresentationFixture.h"
#include "app/GameRegistration.h"
#include "platform/content/Asset.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/RenderSettings.h"
#include "presentation/CameraSmoothing.h"
#include "presentation/FogSettings.h"
#include "presentation/SpawnBounce.h"
#include "race/Car.h"

namespace {

// ---------------------------------------------------------------- fog

TEST(FogSettings, SwitchesTheFogOnWithItsDistancesWhileEnabled) {
  platform::Engine engine;
  auto& settings = platform::RenderSettings::Of(engine);
  settings.fogColor = {0.1f, 0.2f, 0.3f, 1};  // the colour scheme's business
  // Adding the component already enables it: the settings are checked without running a frame.
  auto& fog = engine.CreateObject("Fog").AddComponent<FogSettings>();
  EXPECT_TRUE(settings.fog);
  EXPECT_FLOAT_EQ(settings.fogStartDistance, fog.startDistance);
  EXPECT_FLOAT_EQ(settings.fogEndDistance, fog.endDistance);
  EXPECT_EQ(settings.fogColor, glm::vec4(0.1f, 0.2f, 0.3f, 1));

  fog.SetEnabled(false);
  EXPECT_FALSE(settings.fog);
}

TEST(FogSettings, AFogThatEndsBeforeItStartsIsRefused) {
  platform::Engine engine;
  auto& fog = engine.CreateObject("Fog").AddComponent<FogSettings>();
  auto& settings = platform::RenderSettings::Of(engine);
  // Adding the component has already switched the fog on with its default distances. The flag is
  // cleared by hand so that the last check shows what the refused call did, not what that earlier
  // enable left behind.
  settings.fog = false;
  fog.startDistance = 80;
  // Equal distances are the boundary case: a fog from 80 to 80 has no range to thicken over, so it
  // is refused like one that ends earlier.
  fog.endDistance = 80;
  EXPECT_THROW(fog.OnEnable(), std::invalid_argument);
  EXPECT_FALSE(settings.fog);
}

// ---------------------------------------------------------------- spawn bounce

class SpawnBounceTest : public ::testing::Test {
 protected:
  SpawnBounceTest() {
    platform::Log::SetConsoleLevel(platform::LogLevel::Error);
    // Registration comes before NewCar loads its first car asset, and the frame below comes before
    // any test posts, since a message sent before the subscription would be missed.
    RegisterGameComponents();
    bounce = &race.engine.CreateObject("Cars").AddComponent<SpawnBounce>();
    race.engine.RunFrame();  // start-up: the bounce subscribes
  }
  ~SpawnBounceTest() override { platform::Log::SetConsoleLevel(platform::LogLevel::Info); }

  Car& NewCar() {
    // Loaded once and shared by every test in the process; each call makes a fresh car from it.
    static const auto car = platform::LoadAsset<platform::GameObject>("cars/car_red.json");
    platform::GameObject& go = platform::Instantiate(*car);
    go.GetComponent<Car>()->SetEnabled(false);  // parked: only its look is under test
    return *go.GetComponent<Car>();
  }
  // Dereferences what Find returns, so it must not be called for a car whose Display has been
  // destroyed.
  static platform::Transform& Display(Car& car) { return *car.transform().Find("Display"); }
  // The tests read the scales right after this returns, so the bounce has to react within Post and
  // not in the next frame. A null source means that no car drove through the gate.
  void Spawn(std::vector<Car*> cars, Car* source = nullptr) {
    GameMessages::CarsSpawned m;
    for (Car* c : cars) m.cars.emplace_back(c);
    m.sourceCar = source;
    race.bus->Post(m);
  }
  // Turns seconds into whole frames at 60 a second: 0.1 s is 6 frames. Rounding keeps a float
  // error just below a whole number from costing a frame.
  void Seconds(float s) { race.engine.RunFrames(static_cast<uint64_t>(std::lround(s * 60))); }

  RaceMessages race;
  SpawnBounce* bounce = nullptr;
};

TEST_F(SpawnBounceTest, SpawnedCarsGrowFromSmallPastTheirSizeBackToIt) {
  Car& a = NewCar();
  Car& b = NewCar();
  Car& source = NewCar();
  const glm::vec3 collider = a.GetComponent<platform::BoxCollider>()->size;
  Spawn({&a, &b}, &source);
  EXPECT_EQ(Display(a).localScale(), glm::vec3(bounce->fromScale));
  EXPECT_EQ(Display(b).localScale(), glm::vec3(bounce->fromScale));
  EXPECT_EQ(Display(source).localScale(), glm::vec3(1));  // it drove through the gate

  float largest = 0;
  // 30 frames are half a second, by which time the bounce must be over. The peak lies somewhere in
  // between, so the scale is sampled after every frame; the end value alone would not show it.
  for (int frame = 0; frame < 30; ++frame) {
    race.engine.RunFrame();
    largest = std::max(largest, Display(a).localScale().x);
  }
  EXPECT_GT(largest, 1.05f);  // the overshoot is what makes it a bounce
  EXPECT_EQ(Display(a).localScale(), glm::vec3(1));
  EXPECT_EQ(Display(b).localScale(), glm::vec3(1));
  EXPECT_EQ(a.transform().localScale(), glm::vec3(1));  // the body is never scaled
  EXPECT_EQ(a.GetComponent<platform::BoxCollider>()->size, collider);
}

TEST_F(SpawnBounceTest, ACarSpawnedAgainMidBounceEndsAtItsOwnSize) {
  Car& car = NewCar();
  Display(car).SetLocalScale(glm::vec3(1.5f));  // a designer's size, not the unit one
  Spawn({&car});
  Seconds(0.1f);
  // The target must be the size from before the first bounce. Were the scale of the moment taken
  // instead, say 1.2, the car would stay at 1.2 and shrink further with each early respawn.
  Spawn({&car});  // back from its pool while still small
  EXPECT_EQ(Display(car).localScale(), glm::vec3(1.5f * bounce->fromScale));
  Seconds(1);
  EXPECT_EQ(Display(car).localScale(), glm::vec3(1.5f));
}

TEST_F(SpawnBounceTest, GoneCarsAndCarsWithoutADisplayAreSkipped) {
  Car& kept = NewCar();
  Car& gone = NewCar();
  Car& bare = NewCar();
  race.engine.Destroy(Display(bare).gameObject());
  race.engine.RunFrame();
  GameMessages::CarsSpawned m;
  // The references are taken while all three cars exist, and one car is destroyed afterwards, so
  // the message carries a reference to a car that is gone. The kept car comes last: skipping the
  // other two must not end the loop.
  m.cars = {platform::Ref<Car>(&gone), platform::Ref<Car>(&bare), platform::Ref<Car>(&kept)};
  race.engine.Destroy(gone.gameObject());
  race.engine.RunFrame();
  EXPECT_NO_THROW(race.bus->Post(m));
  EXPECT_EQ(Display(kept).localScale(), glm::vec3(bounce->fromScale));
}

// ---------------------------------------------------------------- camera smoothing

// Moves its object 1 unit along x in every physics step, from where it stands: a stand-in
// for the race camera, which also goes on from its own pose.
class StepMover : public platform::Component {
 public:
  std::vector<float> seen;  // the x it started each step from
  void OnPhysicsStep() override {
    // The record and the move both read the transform. A blended pose left there when a step
    // begins would show up here and carry over into every later step.
    seen.push_back(transform().position().x);
    transform().SetPosition(transform().position() + glm::vec3(1, 0, 0));
  }
};

// One camera object with the smoothing and the mover on it, in an engine with the given frame
// time. The tests set the smoothing's execution order before building a Rig. The pointers are
// valid only as long as the Rig's engine.
struct Rig {
  explicit Rig(float frameTime) : engine(Options(frameTime)) {
    platform::GameObject& go = engine.CreateObject("Main Camera");
    smoothing = &go.AddComponent<CameraSmoothing>();
    mover = &go.AddComponent<StepMover>();
    camera = &go.transform();
  }
  static platform::EngineOptions Options(float frameTime) {
    platform::EngineOptions o;
    o.frameTime = frameTime;
    return o;
  }
  platform::Engine engine;
  CameraSmoothing* smoothing = nullptr;
  StepMover* mover = nullptr;
  platform::Transform* camera = nullptr;
};

TEST(CameraSmoothing, DrawsTheCameraBetweenItsLastTwoStepPoses) {
  platform::SetExecutionOrder<CameraSmoothing>(-100);
  Rig rig(1.0f / 144.0f);
  for (int frame = 0; frame < 200; ++frame) {
    rig.engine.RunFrame();
    const size_t steps = rig.mover->seen.size();
    // There are no two step poses to blend until the second step has run.
    if (steps < 2) continue;
    // After `steps` steps the camera's own pose is x = steps; it is drawn `fraction` of
    // the way from the pose before the last step to that one.
    const float fraction = rig.engine.time().fixedStepFraction;
    // For example, after 3 steps with a fraction of 0.25 the camera's own pose is x = 3 and it is
    // drawn at 3 - 1 + 0.25 = 2.25.
    ASSERT_NEAR(rig.camera->position().x, float(steps) - 1 + fraction, 1e-4f) << frame;
  }
}

// One engine at a time: each frame rate runs in turn.
std::vector<float> StepStartsAt(float frameTime, float seconds) {
  Rig rig(frameTime);
  rig.engine.RunFrames(static_cast<uint64_t>(std::lround(seconds / frameTime)));
  return rig.mover->seen;
}

TEST(CameraSmoothing, WhatMovesTheCameraInStepsSeesTheSameAtAnyFrameRate) {
  platform::SetExecutionOrder<CameraSmoothing>(-100);
  for (float frameTime : {1.0f / 60.0f, 1.0f / 75.0f, 1.0f / 144.0f}) {
    const std::vector<float> seen = StepStartsAt(frameTime, 1.0f);
    // Without a lower bound, a run with no steps would pass the loop below unchecked.
    ASSERT_GE(seen.size(), 49u) << frameTime;
    // The first step starts at 0 and each one adds 1, so step i starts at i whatever the frame
    // rate.
    for (size_t i = 0; i < seen.size(); ++i) ASSERT_FLOAT_EQ(seen[i], float(i)) << frameTime;
  }
}

TEST(CameraSmoothing, APoseSetOutsideTheStepsIsKept) {
  platform::SetExecutionOrder<CameraSmoothing>(-100);
  Rig rig(1.0f / 144.0f);
  rig.mover->SetEnabled(false);
  rig.engine.RunFrames(10);
  rig.camera->SetPosition({5, 6, 7});  // a menu puts the camera somewhere
  rig.engine.RunFrames(10);
  EXPECT_EQ(rig.camera->position(), glm::vec3(5, 6, 7));

  rig.smoothing->SetEnabled(false);
  rig.mover->SetEnabled(true);
  rig.engine.RunFrames(15);
  ASSERT_FALSE(rig.mover->seen.empty());
  // With the smoothing off, the mover goes on from x = 5 and nothing blends the result: 3 steps
  // would give exactly 8.
  EXPECT_EQ(rig.camera->position().x, 5.0f + float(rig.mover->seen.size()));
}

}  // namespace
