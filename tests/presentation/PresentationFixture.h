/*
 * Owns an engine with a mediator in it and turns each race event into a one-line call that posts
 * the matching message, so that a test can derive from it or hold one.
 */
#pragma once

#include <string>
#include <vector>

#include "messaging/GameMessages.h"
#include "messaging/Mediator.h"
#include "platform/core/Engine.h"

// A headless engine with the scene's bus, for the components that listen to race messages.
class RaceMessages {
 public:
  RaceMessages() { bus = &engine.CreateObject("Mediator").AddComponent<Tolvane::Mediator>(); }

  void Spawned(size_t cars) {
    GameMessages::CarsSpawned m;
    // Sets only how many entries the message has; they are default-made references, and no cars
    // are created for them.
    m.cars.resize(cars);
    bus->Post(m);
  }
  void Destroyed(CarDestructionReason reason) {
    GameMessages::CarDestroyed m;
    m.reason = reason;
    bus->Post(m);
  }
  void CarCar() { bus->Post(GameMessages::CarCarCollision{}); }
  void Money() {
    GameMessages::MoneyPickedUp m;
    m.amount = 10;
    bus->Post(m);
  }
  void Finish() { bus->Post(GameMessages::FinishReached{}); }
  void Start() { bus->Post(GameMessages::RaceStarted{}); }

  platform::Engine engine;
  Tolvane::Mediator* bus = nullptr;
};
