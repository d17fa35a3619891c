#pragma once

#include "platform/core/Component.h"

// The root of a level's content. What it carries is what the level asks of the race scene
// before the race starts: a level whose gates build a big crowd has the scene make the cars
// and effects it will need while the level loads, so that the race itself makes none.
class Level : public platform::Component {
 public:
  // Cars each car pool under "Cars" holds ready once the level is placed. 0 leaves the pools
  // as the scene made them (they make a car whenever they run dry).
  int carsPerPool = 0;
  // Copies each of the game's effects holds ready once the level is placed (the sparks of a
  // dense crowd play hundreds at once). 0 leaves the effects' pools as they are. The effects
  // read it at their start-up (GameEffectsController), after the level is placed; a scene
  // that plays no effects ignores it.
  int copiesPerEffect = 0;

  // Fills the car pools. Throws `missing scene object "Cars"` when the level asks for cars
  // and the scene has no pools.
  void OnStart() override;
};
