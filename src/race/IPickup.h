#pragma once

namespace platform {
class Collider;
}

// Anything a car collects by entering its trigger volume (the money and the finish).
class IPickup {
 public:
  virtual ~IPickup() = default;
  virtual bool PickedUp() const = 0;
  // `c` is the trigger collider the car entered.
  virtual void Pickup(platform::Collider& c) = 0;
};
