/*
 * Freezes a running race behind the menu and undoes that on every way out. Taps and application
 * events lead to Pause, Resume or Back, and `paused_` guards them so that the engine's time scale
 * is saved once and put back once. Resume also closes the screens, whereas destruction goes
 * straight to Restore.
 */
#include "flow/PauseController.h"

#include "flow/EntryReload.h"
#include "helpers/Require.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/AppEvents.h"
#include "platform/lumo/LumoButton.h"
#include "settings/GameSettings.h"
#include "settings/SettingsScreen.h"
#include "state/GameStateManager.h"

namespace {
using Tolvane::GameStateManagement::GameState;
using Tolvane::GameStateManagement::GameStateManager;
}  // namespace

// The state alone is not enough: a switch under way or still queued means the race is about to
// end, so it no longer counts as running.
bool PauseController::RaceRunning() {
  const GameStateManager* manager = GameStateManager::instance();
  return manager && manager->currentState().Get() == GameState::GAME__PLAYING &&
         !manager->isActionRunning() && manager->actionQueue().empty();
}

bool PauseController::Pause() {
  // A second pause must not reach the save below, or it would record the time scale 0 and resuming
  // would leave the race frozen.
  if (paused_) return true;
  if (!RaceRunning()) return false;
  // Looked up before anything changes, so a missing menu cannot leave the game frozen with nothing
  // on screen.
  auto& shown = Lookup::Require(menu.get(), "menu of scene object \"" + gameObject().name() + "\"");
  platform::Engine& engine = platform::Engine::Get();
  paused_ = true;
  timeScaleBeforePause_ = engine.time().timeScale;
  engine.SetTimeScale(0);
  GameSettings::Of(engine).SetPausedSilence(true);
  shown.SetActive(true);
  return true;
}

void PauseController::Resume() {
  if (!paused_) return;
  if (SettingsScreen* open = settings.get()) open->Back();
  if (platform::GameObject* shown = menu.get()) shown->SetActive(false);
  Restore();
}

void PauseController::Back() {
  SettingsScreen* open = settings.get();
  if (open && open->isOpen()) {
    open->Back();
  } else if (paused_) {
    Resume();
  } else {
    Pause();
  }
}

bool PauseController::Restart() {
  return paused_ && EntryReload::Request(GameState::GAME__WAITING);
}

bool PauseController::ToMainMenu() {
  return paused_ && EntryReload::Request(GameState::MAIN_MENU);
}

void PauseController::OnCreate() {
  auto& button = Lookup::Require(resumeButton.get(),
                                 "resumeButton of scene object \"" + gameObject().name() + "\"");
  const platform::Ref<PauseController> self(this);
  button.AddClickListener([self] {
    if (PauseController* live = self.get()) live->Resume();
  });
  if (platform::LumoButton* pause = pauseButton.get()) {
    pause->AddClickListener([self] {
      if (PauseController* live = self.get()) live->Pause();
    });
  }
  if (platform::LumoButton* restart = restartButton.get()) {
    restart->AddClickListener([self] {
      if (PauseController* live = self.get()) live->Restart();
    });
  }
  if (platform::LumoButton* toMenu = menuButton.get()) {
    toMenu->AddClickListener([self] {
      if (PauseController* live = self.get()) live->ToMainMenu();
    });
  }
}

void PauseController::OnFrame() {
  const platform::AppEvents& events = platform::AppEvents::Of(platform::Engine::Get());
  // With FocusLost before EscapePressed and no settings open, this loop pauses and then resumes,
  // which is why Pause() is called once more after it.
  for (platform::AppEvent event : events.thisFrame()) {
    if (event == platform::AppEvent::EscapePressed) Back();
    if (event == platform::AppEvent::FocusLost) Pause();
  }
  // However the frame's events were ordered, a window that lost the focus stays paused.
  if (events.HappenedThisFrame(platform::AppEvent::FocusLost)) Pause();
  if (paused_ && !RaceRunning()) Resume();
}

void PauseController::OnDestroy() {
  Restore();
}

void PauseController::Restore() {
  // Without this check, destroying a controller that is not paused would overwrite the engine's
  // current time scale with an old saved value.
  if (!paused_) return;
  paused_ = false;
  platform::Engine& engine = platform::Engine::Get();
  engine.SetTimeScale(timeScaleBeforePause_);
  GameSettings::Of(engine).SetPausedSilence(false);
}
