/*
 * Runs the same scripted race twice in one process, with equal seed and input, and requires both
 * to end alike. Each run builds its own engine, loads the scene, places the level, plays the
 * script and reduces the final poses of the physics bodies to one hash. The hash is taken once,
 * after the last frame, so a difference shows up there and not at the frame where it began.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <glm/glm.hpp>

#include "app/GameRegistration.h"
#include "app/LevelPlacement.h"
#include "helpers/SceneTools.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/PointerInput.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Rigidbody.h"
#include "race/CameraController.h"
#include "race/Car.h"
#include "race/CarController.h"

namespace {

// FNV-1a over the bytes of every body's pose, in scene order.
uint64_t HashBodies(platform::Engine& engine) {
  uint64_t hash = 1469598103934665603ull;
  auto mix = [&](const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The multiplication after each byte makes the result depend on order, so the same poses
    // visited in another order give another hash.
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  };
  engine.scenes().ForEachActiveObject([&](platform::GameObject& go) {
    if (!go.GetComponent<platform::Rigidbody>()) return;
    const glm::vec3 p = go.transform().position();
    const glm::quat q = go.transform().rotation();
    // Raw bytes are mixed with no tolerance: a difference in the last bit of one float changes the
    // hash.
    mix(&p, sizeof p);
    mix(&q, sizeof q);
  });
  return hash;
}

// A race on the test track under a fixed drag script: press, steer gently left into the
// first curve, straighten out, release.
struct RaceResult {
  uint64_t hash;
  size_t cars;
  float travelled;  // how far the first car of the peloton got from the start
};

RaceResult RunScriptedRace(uint64_t seed, int frames) {
  platform::EngineOptions options;
  options.seed = seed;
  platform::Engine engine(options);
  engine.scenes().LoadSceneNow("Race");
  PlaceLevel("levels/test_track.json");
  using Key = platform::ScriptedInput::Key;
  platform::PointerInput::Of(engine).SetSource(
      std::make_unique<platform::ScriptedInput>(std::vector<Key>{{0.5, true, {540, 600}},
                                                                 {4.3, true, {502, 600}},
                                                                 {7.8, true, {540, 600}},
                                                                 {9.0, false, {540, 600}}}));
  // This frame comes on top of `frames`: with 600 asked for, the engine runs 601, the first of
  // them before the race starts.
  engine.RunFrame();
  SceneTools::FindWithComponent<CarController>("CarController")->StartGame();
  SceneTools::FindWithComponent<CameraController>("CameraController")->ToRacingMode();
  engine.RunFrames(static_cast<uint64_t>(frames));
  auto* steering = SceneTools::FindWithComponent<CarController>("CarController");
  // The distance is measured from the world origin. With no car left it is 0, which also avoids
  // calling `front()` on an empty list and fails the 40 check in the test.
  const float travelled = steering->Cars().empty()
                              ? 0.0f
                              : glm::length(steering->Cars().front()->transform().position());
  return {HashBodies(engine), steering->Cars().size(), travelled};
}

}  // namespace

TEST(RaceDeterminism, SameSeedAndInputGiveTheSameBodiesFrameForFrame) {
  RegisterGameComponents();
  platform::LogCapture quiet;
  const RaceResult first = RunScriptedRace(5, 600);
  const RaceResult second = RunScriptedRace(5, 600);
  // Two races in which nothing moved would also have equal hashes, so the comparison counts only
  // once the peloton has covered some distance.
  EXPECT_GT(first.travelled, 40.0f);  // the race really ran
  EXPECT_EQ(first.hash, second.hash);
  EXPECT_EQ(first.cars, second.cars);
  EXPECT_EQ(quiet.Count(platform::LogLevel::Error), 0u);
}
