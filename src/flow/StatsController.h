#pragma once

#include <cstdint>

#include "messaging/GameMessages.h"
#include "messaging/MediatorKinetra.h"

// Counts what happens in one level: money picked up, cars added by gates, cars destroyed.
// It only listens; the counts start at 0 with every scene load and are never stored.
class StatsController : public Tolvane::MediatorKinetra {
 public:
  int32_t carsSpawned = 0;
  int32_t carsDestroyed = 0;
  int32_t money = 0;

  int32_t CarsSpawned() const { return carsSpawned; }
  int32_t CarsDestroyed() const { return carsDestroyed; }
  int32_t Money() const { return money; }

  void OnStart() override;

 private:
  void OnMoneyPickedUp(const GameMessages::MoneyPickedUp& message);
  void OnCarsSpawned(const GameMessages::CarsSpawned& message);
  void OnCarDestroyed(const GameMessages::CarDestroyed& message);
};
