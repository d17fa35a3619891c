/*
 * Turns race messages into named sounds. Each handler picks a name and hands it to PlaySound,
 * which drops empty names and too early repeats, finds the sounds component on first use and keeps
 * failures from travelling back to the sender.
 */
#include "presentation/SoundController.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void SoundController::OnStart() {
  mediator->Subscribe<GameMessages::CarsSpawned>({this, &SoundController::OnCarsSpawned});
  mediator->Subscribe<GameMessages::CarDestroyed>({this, &SoundController::OnCarDestroyed});
  mediator->Subscribe<GameMessages::CarCarCollision>({this, &SoundController::OnCarCarCollision});
  mediator->Subscribe<GameMessages::MoneyPickedUp>({this, &SoundController::OnMoneyPickedUp});
  mediator->Subscribe<GameMessages::FinishReached>({this, &SoundController::OnFinishReached});
  mediator->Subscribe<GameMessages::RaceStarted>({this, &SoundController::OnRaceStarted});
}

void SoundController::OnCarsSpawned(const GameMessages::CarsSpawned&) {
  PlaySound(gateSound);
}

void SoundController::OnCarDestroyed(const GameMessages::CarDestroyed& message) {
  // A roll-over happens quietly behind the peloton; a crash and a fall are heard.
  if (message.reason == CarDestructionReason::COLLISION) PlaySound(crashSound);
  if (message.reason == CarDestructionReason::FALL) PlaySound(fallSound);
}

// Cars of one peloton touch all the time; a sound for it would be a constant rattle.
void SoundController::OnCarCarCollision(const GameMessages::CarCarCollision&) {}

void SoundController::OnMoneyPickedUp(const GameMessages::MoneyPickedUp&) {
  PlaySound(coinSound);
}

void SoundController::OnFinishReached(const GameMessages::FinishReached&) {
  PlaySound(finishSound);
}

void SoundController::OnRaceStarted(const GameMessages::RaceStarted&) {
  PlaySound(startSound);
}

void SoundController::PlaySound(const std::string& name) {
  if (name.empty()) return;
  const double now = platform::Engine::Get().time().realtimeSinceStartup;
  auto last = lastPlayed_.find(name);
  // Throttling is per name, and a dropped request does not move the stored time. At an interval of
  // 0.05, a play at 10.00 silences a request at 10.03, while one at 10.06 is heard.
  if (last != lastPlayed_.end() && now - last->second < minInterval) return;
  // Noted before the attempt, so a sound that fails is held back like one that plays.
  lastPlayed_[name] = now;
  try {
    if (!sounds_) sounds_ = &Tolvane::EasySounds::FindInstance(soundsObject);
    sounds_->PlayRandomVolume(name, minVolume, maxVolume, false);
  } catch (const std::exception& e) {
    // The set is keyed by the error text, so two different failures are each logged once.
    if (reported_.insert(e.what()).second)
      platform::Log::Error(std::string("SoundController: ") + e.what());
  }
}
