/*
 * Swings a hand across the screen to prompt steering, on early levels or after a race lost without
 * it. Each frame reads the game state, looks up the gameplay and input controllers until found,
 * updates flags that stay set once raised, and only then shows or hides the hint. Without a state
 * manager the frame does nothing.
 */
#include "flow/DragHint.h"

#include <cmath>

#include "flow/GamePlayController.h"
#include "helpers/SceneTools.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "race/InputController.h"
#include "state/GameStateManager.h"

void DragHint::OnStart() {
  if (platform::GameObject* h = hand.get()) handHome_ = h->transform().localPosition();
  Show(false);
}

void DragHint::Show(bool show) {
  if (show == showing_) return;
  showing_ = show;
  if (platform::GameObject* h = hint.get()) h->SetActive(show);
}

void DragHint::OnFrame() {
  using Tolvane::GameStateManagement::GameState;
  using Tolvane::GameStateManagement::GameStateManager;
  GameStateManager* states = GameStateManager::instance();
  if (!states) return;
  const GameState state = states->currentState().Get();
  if (!gameplay_) gameplay_ = SceneTools::FindWithComponent<GamePlayController>(gameplayObject);
  if (!input_) input_ = SceneTools::FindWithComponent<InputController>(inputObject);
  // Settled once, when the gameplay controller is first found; the result recorded further down
  // cannot change it afterwards.
  if (!decided_ && gameplay_) {
    decided_ = true;
    wanted_ = gameplay_->currentLevelIndex < firstLevels || lostWithoutSteering;
  }
  const InputController* input = input_.get();
  if (input && input->inputEnabled && std::fabs(input->LinearInput()) >= steerThreshold)
    steered_ = true;

  if (!ended_ &&
      (state == GameState::GAME__END__FAILURE || state == GameState::GAME__END__SUCCESS)) {
    ended_ = true;
    lostWithoutSteering = state == GameState::GAME__END__FAILURE && !steered_;
  }

  const auto& time = platform::Engine::Get().time();
  // Waiting does not use up raceSeconds.
  if (state == GameState::GAME__PLAYING) raced_ += time.deltaTime;
  const bool onScreen = state == GameState::GAME__WAITING ||
                        (state == GameState::GAME__PLAYING && raced_ < raceSeconds);
  Show(wanted_ && !steered_ && onScreen);
  if (!showing_) return;
  swing_ += time.unscaledDeltaTime;
  if (platform::GameObject* h = hand.get()) {
    // The floor of 0.1 prevents division by zero. With handPeriod 2, swing_ 0.5 gives s = 1: home
    // plus the full handTravel.
    const float s = std::sin(6.2831853f * swing_ / std::max(handPeriod, 0.1f));
    h->transform().SetLocalPosition(handHome_ + glm::vec3(handTravel * s, 0, 0));
  }
}
