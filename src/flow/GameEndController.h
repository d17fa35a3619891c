#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/lumo/LumoLabel.h"
#include "state/IGameStateEnterResponse.h"

// The end screen. After a win it shows the level's money; a tap anywhere on it starts the
// next attempt, and a control on it can return to the main menu. Both reload the entry
// scene (see EntryReload); while one is pending, further requests are ignored.
class GameEndController : public platform::Component,
                          public Tolvane::GameStateManagement::Responses::IGameStateEnterResponse {
 public:
  platform::Ref<platform::LumoLabel> scoreLabel;

  // Called by the watcher on this object when the end screen's states are entered.
  void OnGameStateEnter() override;
  // The next attempt: the state manager of the reloaded scene starts in GAME__WAITING.
  void Restart();
  // Back to the title screen (MAIN_MENU).
  void ToMainMenu();

  void OnFrame() override;
};
