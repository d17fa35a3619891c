/*
 * Drives the engine hum through race messages and a hand-set list of cars, then checks its volume,
 * pitch and playing state. The fixture builds a sound player holding the hum clip, a disabled
 * steering component and the hum itself. Tests first fill the car list, then post the start
 * message, and let frames run before reading the values, because the hum moves towards its targets
 * over several frames.
 */
#include "presentation/EngineHum.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "presentation/EasySounds.h"
#include "race/CarController.h"
#include "support/RaceFixture.h"

namespace {

// The hum, the sound player with the hum clip, and a steering component whose cars the
// tests set by hand (its own steps switched off).
class Hum : public racetest::RaceFixture {
 public:
  Hum() {
    platform::GameObject& go = engine.CreateObject("EasySounds");
    // The object stays inactive until its clip list is filled, so the sound player does not come
    // alive with an empty list.
    go.SetActive(false);
    auto& sounds = go.AddComponent<Tolvane::EasySounds>();
    Tolvane::EasySounds::AudioClipDefinition def;
    def.name = "hum";
    def.clip = platform::LoadAudioClip("sounds/hum.wav");
    sounds.clipDefinitions.push_back(def);
    go.SetActive(true);
    steering = &engine.CreateObject("CarController").AddComponent<CarController>();
    steering->SetEnabled(false);
    hum = &engine.CreateObject("EngineHum").AddComponent<EngineHum>();
    engine.RunFrames(1);
  }

  // `n` cars all moving forward at `speed`.
  void Cars(int n, float speed) {
    // Cars already listed get the new speed, and only the shortfall is spawned: going from 1 to 64
    // adds 63, while a second call with 64 adds none. The list never shrinks here. New cars stand
    // 3 units apart in z, so the third is at z = 6.
    for (auto& ref : steering->cars)
      if (Car* car = ref.get()) car->body().SetVelocity({speed, 0, 0});
    while (static_cast<int>(steering->cars.size()) < n) {
      Car& car = SpawnCar("Car" + std::to_string(steering->cars.size()),
                          {0, 0, 3.0f * steering->cars.size()}, {0, 90, 0}, false);
      car.body().SetVelocity({speed, 0, 0});
      steering->cars.emplace_back(car);
    }
  }

  void Win() { bus->Post(GameMessages::FinishReached{}); }
  void LoseEveryCar() { steering->cars.clear(); }

  // Runs long enough for the hum to settle (frames, without physics moving the cars).
  void Settle() { engine.RunFrames(150); }

  CarController* steering = nullptr;
  EngineHum* hum = nullptr;
};

TEST_F(Hum, StartsWithTheRaceAndFollowsTheCrowdsSizeAndSpeed) {
  Cars(1, 10);
  Settle();
  EXPECT_FALSE(hum->playing()) << "silent before the race";
  bus->Post(GameMessages::RaceStarted{});
  EXPECT_TRUE(hum->playing());
  // No frame has run since the message was posted, so the fade has not yet moved the volume.
  EXPECT_EQ(hum->volume(), 0) << "it fades in";
  Settle();
  const float oneCarVolume = hum->volume(), oneCarPitch = hum->pitch();
  EXPECT_NEAR(oneCarVolume, hum->minVolume, 0.01f);
  EXPECT_NEAR(oneCarPitch, hum->maxPitch, 0.01f);

  Cars(64, 10);
  Settle();
  EXPECT_NEAR(hum->volume(), hum->maxVolume, 0.01f);
  EXPECT_LT(hum->pitch(), oneCarPitch) << "a crowd sounds deeper";

  Cars(64, 2);
  Settle();
  EXPECT_LT(hum->volume(), hum->maxVolume);
  EXPECT_LT(hum->pitch(), oneCarPitch - 0.3f);
  EXPECT_TRUE(hum->playing());
}

TEST_F(Hum, FadesOutWhilePausedAndStopsWhenTheRaceIsOver) {
  const struct {
    const char* name;
    void (*end)(Hum&);
  } endings[] = {
      {"Won", [](Hum& h) { h.Win(); }},
      {"Lost", [](Hum& h) { h.LoseEveryCar(); }},
  };
  // The winning case leaves its three cars listed, so the second pass reuses them; the losing case
  // empties the list.
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.name);
    Cars(3, 10);
    bus->Post(GameMessages::RaceStarted{});
    Settle();
    ASSERT_GT(hum->volume(), 0.1f);
    engine.SetTimeScale(0);
    Settle();
    EXPECT_TRUE(hum->playing()) << "paused, it waits at no volume";
    // The volume must reach exactly zero although scaled time stands still.
    EXPECT_EQ(hum->volume(), 0);
    engine.SetTimeScale(1);
    Settle();
    EXPECT_GT(hum->volume(), 0.1f);
    ending.end(*this);
    Settle();
    EXPECT_FALSE(hum->playing());
  }
}

}  // namespace
