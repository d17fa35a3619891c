#pragma once

#include <memory>

#include "app/Autopilot.h"
#include "platform/core/Object.h"
#include "platform/input/Pointer.h"

class GamePlayController;

// Plays the whole game as a person would, only through the pointer: a tap on the title or
// waiting screen, the race steered by the race autopilot (or not at all with `steer`
// false), a tap on the end screen once it is shown. It watches the gameplay controller of
// the loaded entry scene to know which screen is up, and starts afresh with each reload.
class GameAutopilot : public platform::InputSource {
 public:
  explicit GameAutopilot(bool steer) : steer_(steer) {}

  // Seconds a person takes to look at a screen before tapping it, and between taps on a
  // screen that did not react.
  float lookSeconds = 0.8f;
  float retapSeconds = 1.0f;

  void Poll(platform::PointerState& pointer, const platform::Time& time) override;

 private:
  void Tap(platform::PointerState& pointer);
  static void Release(platform::PointerState& pointer);

  bool steer_;
  platform::Ref<GamePlayController> game_;
  std::unique_ptr<Autopilot> racer_;  // one per attempt: it keeps the finger of one race
  double screenSince_ = 0;            // when the current screen came up
  double lastTap_ = -1;
  int screen_ = -1;  // which screen `screenSince_` belongs to
  bool releaseNext_ = false;
};
