#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "race/TrackProgress.h"

class CarController;

// Moves the main camera: a showcase pose with a slight bob before the race, then a smoothed
// follow of the peloton that zooms out as the peloton stretches.
//
// The follow's high vantage point lies behind the peloton along the start heading (+x). On
// a level with a track ("Level/Track"), that heading turns with the track instead: it is
// the direction of the track's centre line from the followed point to `lookAhead` metres
// further on (a chord, so an S-bend shorter than that barely turns it), followed by a
// critically damped spring of `turnResponse` (per second), so the road ahead stays in view
// on stretches that run sideways, without swinging. Without a track it stays +x.
//
// Kick() jolts the camera back and up along its view for a moment (a gate's new cars); the
// jolt is drawn on top of the follow and never moves where the follow goes.
class CameraController : public platform::Component {
 public:
  platform::Ref<CarController> carController;
  glm::vec3 camPos{0};
  glm::quat lookRotation{1, 0, 0, 0};
  bool displayMode = true;
  float lerpMultiplier = 0;
  bool turnWithTrack = true;
  float lookAhead = 25;        // metres of track the heading is taken over
  float turnResponse = 1.2f;   // the heading spring's angular frequency, per second
  float kickDuration = 0.25f;  // seconds

  // A jolt of `metres`; nothing while one is running, or for 0 or less.
  void Kick(float metres);
  // The heading the vantage point lies behind (flat, unit length).
  glm::vec3 heading() const;

  void ToRacingMode() { displayMode = false; }
  void UpdateDisplayMode();

  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  void Follow();
  // Turns the heading toward the track's direction ahead of `target`.
  void TurnWithTrack(const glm::vec3& target, float dt);
  glm::vec3 KickOffset(const platform::Transform& cam) const;

  bool trackSearched_ = false;
  TrackProgress track_;
  float along_ = -1;        // distance along the track of the followed point
  float headingAngle_ = 0;  // radians from world forward toward world right; +x is pi / 2
  float headingSpeed_ = 0;  // radians a second
  bool headingSet_ = false;
  float kickMetres_ = 0;
  float kickAge_ = 1e9f;      // seconds since the jolt began
  glm::vec3 appliedKick_{0};  // the jolt drawn on the camera at the last step
};
