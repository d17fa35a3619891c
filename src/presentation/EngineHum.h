#pragma once

#include <string>

#include "messaging/GameMessages.h"
#include "messaging/MediatorKinetra.h"
#include "platform/core/Object.h"

class CarController;
namespace platform {
class AudioSource;
}

// The peloton's engines as a looping hum, so a race is never silent between its events:
// it starts with the race, grows louder with the number of cars (a crowd of 64 sounds
// twice as big as one car: the loudness follows the doublings, not the count) and rises in
// pitch with their mean speed. It fades out when the race is won, when the last car is
// gone and while the game is paused (time stands still), and stops once silent.
class EngineHum : public Tolvane::MediatorKinetra {
 public:
  std::string soundsObject = "EasySounds";
  std::string carsObject = "CarController";
  std::string sound = "hum";
  float minVolume = 0.25f;  // one car
  float maxVolume = 0.6f;   // 64 cars or more
  float minPitch = 0.8f;    // standing still
  float maxPitch = 1.4f;    // at fullSpeed
  float fullSpeed = 10;     // metres a second
  float response = 4;       // how quickly volume and pitch follow, per second

  void OnStart() override;
  void OnFrame() override;

  // Where the hum is now (tests and the debug board): 0 volume when it does not play.
  float volume() const { return volume_; }
  float pitch() const { return pitch_; }
  bool playing() const;

 private:
  void OnRaceStarted(const GameMessages::RaceStarted& message);
  void OnFinishReached(const GameMessages::FinishReached& message);
  // The volume and pitch the peloton asks for now; returns how many cars are left.
  int Target(float& volume, float& pitch);

  platform::Ref<CarController> cars_;
  platform::Ref<platform::AudioSource> source_;
  bool racing_ = false;
  bool reported_ = false;
  float volume_ = 0;
  float pitch_ = 1;
};
