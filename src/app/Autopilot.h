#pragma once

#include "platform/core/Object.h"
#include "platform/input/Pointer.h"
#include "race/TrackProgress.h"

class CarController;
class InputController;
class TrackPath;

// Plays the race like a person: it presses once and drags sideways, through the same
// pointer input the game reads, so that the peloton's shared heading points at a spot a
// little ahead on the level's racing line ("Level/Track" carries a TrackPath: the centre
// line, and where the level wants the peloton, its offsets from it). The finger
// moves at a human speed and never leaves the control zone.
class Autopilot : public platform::InputSource {
 public:
  float lookAhead = 9;       // metres along the track ahead of the leading cars
  float gain = 2.2f;         // steering per radian of heading error
  float fingerSpeed = 2.5f;  // screen widths per second the finger can move

  void Poll(platform::PointerState& pointer, const platform::Time& time) override;

 private:
  void FindRace();

  platform::Ref<CarController> steering_;
  platform::Ref<InputController> input_;
  platform::Ref<TrackPath> path_;
  // The path's centre line in the world, taken when the path is found: every live car is
  // looked for on it every frame.
  TrackProgress track_;
  bool pressed_ = false;
  float anchorX_ = 0;
};
