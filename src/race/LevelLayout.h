#pragma once

#include <string>

#include "platform/core/GameObject.h"

// What a placed level needs before a race can run on it: exactly one "Track", a direct child
// of the level's root (the steering starts the cars on it), and exactly one "Finish" that
// carries a FinishPickup (the only way to win). Empty when the level has all of it, else the
// first fault: "No Finish in level", "No Track in level", "More than one Finish in level",
// "More than one Track in level", "Track is not a direct child of the level",
// "Finish has no FinishPickup", "TrackPath has N points; it needs at least 2, start first",
// "TrackPath points I and J are the same point [x, y, z]; remove one" or "TrackPath has N
// offsets for M points" (a racing line needs one offset per point of the centre line).
std::string LevelLayoutFault(platform::GameObject& level);
