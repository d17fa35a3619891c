#pragma once

#include "messaging/GameMessages.h"
#include "messaging/MediatorKinetra.h"

// Haptic feedback for race events: a medium impact for every gate (also one that spawned no
// car), a heavy one for a car lost in a collision, for the race's start and for the finish,
// a light one for every coin. No throttling: the haptics decide what overlapping impacts
// feel like.
class VibrationController : public Tolvane::MediatorKinetra {
 public:
  void OnStart() override;

 private:
  void OnCarsSpawned(const GameMessages::CarsSpawned& message);
  void OnCarDestroyed(const GameMessages::CarDestroyed& message);
  void OnCarCarCollision(const GameMessages::CarCarCollision& message);
  void OnMoneyPickedUp(const GameMessages::MoneyPickedUp& message);
  void OnFinishReached(const GameMessages::FinishReached& message);
  void OnRaceStarted(const GameMessages::RaceStarted& message);
};
