#pragma once

#include <string>
#include <vector>

#include "messaging/Message.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class Car;
class MultiplyTrigger;

namespace platform {
struct Contact;
}

enum class CarDestructionReason : int {
  COLLISION = 0,  // hit something that destroys cars
  FALL = 1,       // touched the ground layer, or rose above height 20
  TURN_OVER = 2,  // lay upside down while touching the track
};

// The game's message records. Contact records are the engine's and valid only while the
// message is delivered; a null `collision` means the car was destroyed by a check of its
// physics step, not by a contact.
namespace GameMessages {

struct MultiplyTriggerActivated : Tolvane::Message {
  platform::Ref<MultiplyTrigger> trigger;
  platform::Ref<Car> sourceCar;
};

struct CarsSpawned : Tolvane::Message {
  std::vector<platform::Ref<Car>> cars;  // in spawn order, may be empty
  platform::Ref<Car> sourceCar;
};

struct CarDestroyed : Tolvane::Message {
  platform::Ref<Car> car;
  CarDestructionReason reason = CarDestructionReason::COLLISION;
  const platform::Contact* collision = nullptr;
};

struct CarCarCollision : Tolvane::Message {
  const platform::Contact* collision = nullptr;
};

struct CarTrackCollision : Tolvane::Message {
  const platform::Contact* collision = nullptr;
};

struct MoneyPickedUp : Tolvane::Message {
  platform::Ref<platform::GameObject> pickup;
  int amount = 0;
};

struct FinishReached : Tolvane::Message {};

struct RaceStarted : Tolvane::Message {};

// The start or the end of the level was not stored (a full disk, a save file that can no
// longer be written); `reason` says why in a player's words. The game goes on.
struct ProgressNotSaved : Tolvane::Message {
  std::string reason;
};

}  // namespace GameMessages
