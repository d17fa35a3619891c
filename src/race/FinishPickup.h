#pragma once

#include "platform/core/Component.h"
#include "race/IPickup.h"

// The finish line: the first car to reach it reports it, once.
class FinishPickup : public platform::Component, public IPickup {
 public:
  bool pickedUp = false;

  bool PickedUp() const override { return pickedUp; }
  void Pickup(platform::Collider& c) override;
};
