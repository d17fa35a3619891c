/*
 * Maps race messages to haptic impacts. OnStart subscribes one handler per message type, and the
 * handlers that respond ask Device for the haptics and fire a single impact. The controller keeps
 * no state of its own, so each message is answered without regard to earlier ones.
 */
#include "presentation/VibrationController.h"

#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"

namespace {

// Looked up on each use, so the controller holds no reference that could outlast the engine's
// haptics.
platform::Haptics& Device() {
  return platform::Haptics::Of(platform::Engine::Get());
}

}  // namespace

void VibrationController::OnStart() {
  mediator->Subscribe<GameMessages::CarsSpawned>({this, &VibrationController::OnCarsSpawned});
  mediator->Subscribe<GameMessages::CarDestroyed>({this, &VibrationController::OnCarDestroyed});
  mediator->Subscribe<GameMessages::CarCarCollision>(
      {this, &VibrationController::OnCarCarCollision});
  mediator->Subscribe<GameMessages::MoneyPickedUp>({this, &VibrationController::OnMoneyPickedUp});
  mediator->Subscribe<GameMessages::FinishReached>({this, &VibrationController::OnFinishReached});
  mediator->Subscribe<GameMessages::RaceStarted>({this, &VibrationController::OnRaceStarted});
}

void VibrationController::OnCarsSpawned(const GameMessages::CarsSpawned&) {
  // One impact per message, however many cars it lists: a gate that spawns 30 cars is felt once.
  Device().MediumImpact();
}

void VibrationController::OnCarDestroyed(const GameMessages::CarDestroyed& message) {
  // Cars lost for another reason, such as a fall, give no impact.
  if (message.reason == CarDestructionReason::COLLISION) Device().HeavyImpact();
}

// Subscribed so that the list of what the controller hears matches the sound controller's;
// two cars touching is too common to feel.
void VibrationController::OnCarCarCollision(const GameMessages::CarCarCollision&) {}

void VibrationController::OnMoneyPickedUp(const GameMessages::MoneyPickedUp&) {
  Device().LightImpact();
}

void VibrationController::OnFinishReached(const GameMessages::FinishReached&) {
  Device().HeavyImpact();
}

void VibrationController::OnRaceStarted(const GameMessages::RaceStarted&) {
  Device().HeavyImpact();
}
