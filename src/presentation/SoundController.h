#pragma once

#include <map>
#include <set>
#include <string>

#include "messaging/GameMessages.h"
#include "messaging/MediatorKinetra.h"
#include "platform/core/Object.h"
#include "presentation/EasySounds.h"

// The race's sounds: listens to the messages the vibration controller listens to and plays
// the named sounds of the EasySounds on `soundsObject`. A peloton of hundreds of cars
// drives through a gate within a few frames, so each sound plays at most once every
// `minInterval` seconds; a little random volume keeps repeats from sounding mechanical.
// An empty sound name plays nothing. A sound that cannot play is logged once and never
// reaches the code that posted the message.
class SoundController : public Tolvane::MediatorKinetra {
 public:
  std::string soundsObject = "EasySounds";
  std::string gateSound = "gate";
  std::string crashSound = "crash";  // a car destroyed in a collision
  std::string coinSound = "coin";
  std::string finishSound = "finish";
  std::string startSound = "start";
  std::string fallSound = "fall";  // a car over the edge
  float minInterval = 0.05f;       // seconds of real time between two plays of one sound
  float minVolume = 0.8f;
  float maxVolume = 1.0f;

  void OnStart() override;

 private:
  void OnCarsSpawned(const GameMessages::CarsSpawned& message);
  void OnCarDestroyed(const GameMessages::CarDestroyed& message);
  void OnCarCarCollision(const GameMessages::CarCarCollision& message);
  void OnMoneyPickedUp(const GameMessages::MoneyPickedUp& message);
  void OnFinishReached(const GameMessages::FinishReached& message);
  void OnRaceStarted(const GameMessages::RaceStarted& message);

  void PlaySound(const std::string& name);

  platform::Ref<Tolvane::EasySounds> sounds_;
  std::map<std::string, double> lastPlayed_;  // real time of each sound's last play
  std::set<std::string> reported_;            // failures already logged
};
