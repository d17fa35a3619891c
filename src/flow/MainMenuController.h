#pragma once

#include "platform/core/Component.h"
#include "state/GameState.h"

// The title screen: uncovered whenever it is shown; each new tap on the fullscreen touch
// target covers the screen and asks for `nextState`, unless a switch asked for in this frame
// is still waiting in the state manager's queue. A tap while a switch runs (the title
// hiding) does nothing at all.
class MainMenuController : public platform::Component {
 public:
  Tolvane::GameStateManagement::GameState nextState =
      Tolvane::GameStateManagement::GameState::GAME__PLAYING;

  void OnEnable() override;
  void OnFrame() override;
};
