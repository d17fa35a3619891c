/*
 * Spins the object half a turn per second until it is picked up, then posts the amount and
 * switches the object off.
 */
#include "race/MoneyPickup.h"

#include <glm/gtc/quaternion.hpp>

#include "helpers/SceneTools.h"
#include "messaging/GameMessages.h"
#include "messaging/Mediator.h"
#include "platform/core/Engine.h"
#include "race/Deactivatable.h"

void MoneyPickup::OnFrame() {
  if (pickedUp) return;
  // Scaling by deltaTime keeps the speed the same at any frame rate.
  const float degrees = 180.0f * platform::Engine::Get().time().deltaTime;
  transform().SetLocalRotation(transform().localRotation() *
                               glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
}

void MoneyPickup::Pickup(platform::Collider&) {
  GameMessages::MoneyPickedUp message;
  message.amount = amount;
  message.pickup = &gameObject();
  Tolvane::Mediator::Post(message, "Mediator");
  pickedUp = true;
  // ObjectsController would switch a merely inactive object back on near the camera; this flag
  // stops that.
  SceneTools::ApplyToMaybeComponent(gameObject().GetComponent<Deactivatable>(),
                                    [](Deactivatable& d) { d.completelyDisabled = true; });
  gameObject().SetActive(false);
}
