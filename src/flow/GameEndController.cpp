/*
 * Fills the end screen when an end state is entered and turns a tap or a button press into a
 * reload of the entry scene. OnGameStateEnter reads the current state and picks ShowWin or
 * ShowLoss, which take the results from the StatsController and GamePlayController objects found
 * in the scene. Restart is reached both from the button and from OnFrame, and EntryReload accepts
 * only the first request.
 */
#include "flow/GameEndController.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "flow/EntryReload.h"
#include "flow/GamePlayController.h"
#include "flow/StatsController.h"
#include "gui/LumoFullscreenInputTarget.h"
#include "helpers/Require.h"
#include "helpers/SceneTools.h"
#include "platform/tween/Tweens.h"
#include "state/GameStateManager.h"

namespace {
using Tolvane::GameStateManagement::GameState;
using Tolvane::GameStateManagement::GameStateManager;

std::string Money(int amount) {
  return "+$" + std::to_string(amount);
}

std::string Cars(int cars) {
  return std::to_string(cars) + (cars == 1 ? " car" : " cars") + " at the finish";
}
}  // namespace

void GameEndController::OnCreate() {
  if (platform::LumoButton* button = restartButton.get()) {
    // The listener holds a Ref and looks the controller up at each click, so a click after the
    // controller is gone does nothing.
    button->AddClickListener([self = platform::Ref<GameEndController>(this)] {
      if (GameEndController* live = self.get()) live->Restart();
    });
  }
}

void GameEndController::OnGameStateEnter() {
  GameStateManager& manager = Lookup::Require(GameStateManager::instance(), "GameStateManager");
  const GameState state = manager.currentState().Get();
  if (state == GameState::GAME__END__SUCCESS) ShowWin();
  if (state == GameState::GAME__END__FAILURE) ShowLoss();
}

void GameEndController::ShowWin() {
  auto* stats = SceneTools::FindWithComponent<StatsController>("StatsController");
  const int money = Lookup::Require(stats, "scene object \"StatsController\"").Money();
  platform::LumoLabel& label =
      Lookup::Require(scoreLabel.get(), "scoreLabel on \"" + gameObject().name() + "\"");
  label.text = Money(money);
  if (money > 0) {
    // Counts up from 0 and ends on the exact text; the tween dies with the label.
    label.text = Money(0);
    const platform::Ref<platform::LumoLabel> shown(&label);
    // The getter and setter share this value, and the shared pointer keeps it alive after ShowWin
    // returns.
    auto counted = std::make_shared<float>(0.0f);
    platform::Tweens::To([counted] { return *counted; },
                         [counted, shown, money](float v) {
                           *counted = v;
                           // Rounds to whole money and caps at the final amount: with money 50, a
                           // value of 12.6 shows "+$13".
                           if (platform::LumoLabel* live = shown.get())
                             live->text = Money(std::min(money, static_cast<int>(std::lround(v))));
                         },
                         static_cast<float>(money), kCountUpSeconds)
        ->SetTarget(label);
  }
  if (platform::LumoLabel* cars = carsLabel.get()) {
    const auto* game = SceneTools::FindWithComponent<GamePlayController>("GamePlayController");
    cars->text = Cars(game ? game->carsAtFinish : 0);
  }
}

void GameEndController::ShowLoss() {
  const auto* game = SceneTools::FindWithComponent<GamePlayController>("GamePlayController");
  // Without a controller the loss counts as 0. The percentage is rounded down, so 0.999 reads 99%
  // and not 100%.
  const float fraction = std::clamp(game ? game->furthestProgress : 0.0f, 0.0f, 1.0f);
  if (platform::LumoLabel* label = progressLabel.get())
    label->text = std::to_string(static_cast<int>(std::floor(fraction * 100))) + "% of the track";
  if (platform::LumoTextureSprite* fill = progressFill.get()) {
    // The full width is read once, with -1 meaning not read yet, because the next line overwrites
    // it. A bar 200 wide at 0.5 becomes 100; reading the width again on a second loss would give
    // 50.
    if (fullBarWidth_ < 0) fullBarWidth_ = fill->size.x;
    fill->size.x = fullBarWidth_ * fraction;
  }
}

void GameEndController::Restart() {
  EntryReload::Request(GameState::GAME__WAITING);
}

void GameEndController::ToMainMenu() {
  EntryReload::Request(GameState::MAIN_MENU);
}

void GameEndController::OnFrame() {
  auto* target = Tolvane::Helpers::LumoFullscreenInputTarget::instance();
  if (target && target->GetMouseButtonDown(0)) Restart();
}
