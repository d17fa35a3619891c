#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class GamePlayController;
class InputController;

// Shows a new player how to steer: `hint` (a hand and "Drag to steer") on the waiting screen
// and for the first `raceSeconds` of the race, with the hand `hand` swinging `handTravel` UI
// units either side every `handPeriod` seconds, until the player drags (the steering input
// reaches `steerThreshold`). It is shown on the first `firstLevels` levels, and on any level
// after a loss in which the player never steered (remembered for the process, so a reloaded
// entry scene knows it; a win or a steered loss forgets it).
class DragHint : public platform::Component {
 public:
  platform::Ref<platform::GameObject> hint;
  platform::Ref<platform::GameObject> hand;
  std::string gameplayObject = "GamePlayController";
  std::string inputObject = "InputController";
  int firstLevels = 3;
  float raceSeconds = 4;
  float steerThreshold = 0.2f;
  float handTravel = 220;
  float handPeriod = 1.6f;

  // Whether the last level played ended in a loss without steering.
  inline static bool lostWithoutSteering = false;

  bool showing() const { return showing_; }
  bool steered() const { return steered_; }

  void OnStart() override;
  void OnFrame() override;

 private:
  void Show(bool show);

  platform::Ref<GamePlayController> gameplay_;
  platform::Ref<InputController> input_;
  bool wanted_ = false;  // decided when the level's first frame runs
  bool decided_ = false;
  bool steered_ = false;
  bool ended_ = false;
  bool showing_ = true;
  float raced_ = 0;
  float swing_ = 0;
  glm::vec3 handHome_{0};
};
