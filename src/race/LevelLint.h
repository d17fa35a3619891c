#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"

// A fault of a level template that loads but plays wrong: `object` is the object's path in
// the template ("TestTrack/Gate2"), `message` what is wrong with it.
struct LintFault {
  std::string object;
  std::string message;
};

// The seconds a car may be in the air over a gap of the road, at its usual speed: the race
// loses a car after 4 s without touching the track, and a car that lands on others or
// leaves a ramp slowly needs the rest.
inline constexpr float kLongestJumpSeconds = 3;
// The speed a car settles at on the road (the target speed of 10 less friction), m/s.
inline constexpr float kCarSpeed = 9.3f;

// What a level template's loader cannot see (every field reads, the layout is whole) but a
// player would: a gate, coin, obstacle or the finish with no road under it; road pieces
// that no renderer draws; a stretch of the track's centre line with no road under it
// longer than a car can jump. The road is the track's static boxes (box colliders on the
// layer "Track"). `level` is a template instantiated (its transforms give world places).
std::vector<LintFault> LintLevel(platform::GameObject& level);
