#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/lumo/LumoButton.h"
#include "platform/lumo/LumoLabel.h"
#include "platform/lumo/LumoTextureSprite.h"
#include "state/IGameStateEnterResponse.h"

// The end screen. After a win it shows the level's money; a tap anywhere on it starts the
// next attempt, and a control on it can return to the main menu. Both reload the entry
// scene (see EntryReload); while one is pending, further requests are ignored.
//
// Beside that, each screen fills what it carries (every field but scoreLabel optional): the
// win screen counts the money up to its "+$" text and says how many cars reached the finish
// (a MoneyTotalLabel shows the kept total); the loss screen shows how far along the track the
// peloton got, as a bar and a percentage. `restartButton` ("Next", "Retry") does what the tap does.
class GameEndController : public platform::Component,
                          public Tolvane::GameStateManagement::Responses::IGameStateEnterResponse {
 public:
  // Seconds the money takes to count up to its final text.
  static constexpr float kCountUpSeconds = 0.8f;

  platform::Ref<platform::LumoLabel> scoreLabel;
  platform::Ref<platform::LumoLabel> carsLabel;
  platform::Ref<platform::LumoLabel> progressLabel;
  // Its width is the bar's full width; the fill is drawn that wide times the fraction.
  platform::Ref<platform::LumoTextureSprite> progressFill;
  platform::Ref<platform::LumoButton> restartButton;

  // Called by the watcher on this object when the end screen's states are entered.
  void OnGameStateEnter() override;
  // The next attempt: the state manager of the reloaded scene starts in GAME__WAITING.
  void Restart();
  // Back to the title screen (MAIN_MENU).
  void ToMainMenu();

  void OnCreate() override;
  void OnFrame() override;

 private:
  void ShowWin();
  void ShowLoss();

  float fullBarWidth_ = -1;
};
