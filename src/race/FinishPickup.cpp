/*
 * Records that the finish was reached, then posts FinishReached to "Mediator".
 */
#include "race/FinishPickup.h"

#include "messaging/GameMessages.h"
#include "messaging/Mediator.h"

void FinishPickup::Pickup(platform::Collider&) {
  pickedUp = true;
  Tolvane::Mediator::Post(GameMessages::FinishReached{}, "Mediator");
}
