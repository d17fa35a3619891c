#pragma once

#include "platform/core/Component.h"
#include "race/IPickup.h"

// Money on the track: spins until a car drives through it, then reports its amount and
// goes away for good.
class MoneyPickup : public platform::Component, public IPickup {
 public:
  int amount = 1;
  bool pickedUp = false;

  bool PickedUp() const override { return pickedUp; }
  void Pickup(platform::Collider& c) override;
  void OnFrame() override;
};
