/*
 * Prepares a level in StartUp and then drives it from OnFrame to a win or a loss. levelReady_ is
 * the gate between the two: it turns true on the last line of StartUp, and until then a frame does
 * no more than put the start-up error on screen. A win arrives as a FinishReached message and a
 * loss is an empty car list seen in OnFrame; whichever sets winner or failed first shuts out the
 * other. From then on each frame asks the state manager for the end state until it is reached.
 * Progress writes that fail are passed to ReportNotSaved.
 */
#include "flow/GamePlayController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "flow/ErrorScreen.h"
#include "flow/StatsController.h"
#include "flow/UIManager.h"
#include "gui/LumoFullscreenInputTarget.h"
#include "gui/LumoFullscreenMask.h"
#include "helpers/Require.h"
#include "helpers/SceneTools.h"
#include "persistence/MoneyTotal.h"
#include "persistence/Persist.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "presentation/ColorschemeController.h"
#include "publisher/VantorMessages.h"
#include "race/CameraController.h"
#include "race/Car.h"
#include "race/CarController.h"
#include "race/Deactivatable.h"
#include "race/LevelLayout.h"
#include "race/ObjectsController.h"
#include "race/TrackPath.h"
#include "race/TrackProgress.h"
#include "state/GameStateManager.h"

namespace {

using Tolvane::GameStateManagement::GameState;
using Tolvane::GameStateManagement::GameStateManager;
using Tolvane::Persistence::Persist;

GameStateManager& StateManager() {
  return Lookup::Require(GameStateManager::instance(), "GameStateManager");
}

}  // namespace

// Reads releaseLevelCollection only; levelCollection plays no part in choosing a level.
const LevelCollection& GamePlayController::CurrentLevelCollection() const {
  if (!releaseLevelCollection)
    throw std::runtime_error("missing releaseLevelCollection on \"" + gameObject().name() + "\"");
  return *releaseLevelCollection;
}

int GamePlayController::WholeSeconds(double seconds) {
  const double floor = std::floor(seconds);
  const double fraction = seconds - floor;
  double rounded = fraction < 0.5 ? floor : floor + 1;
  if (fraction == 0.5) rounded = std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
  return static_cast<int>(rounded);
}

int GamePlayController::TemplateIndexFor(int currentLevel, int templates) {
  if (templates <= 0) throw std::runtime_error("No levels in level collection");
  if (currentLevel < 0) throw std::out_of_range("Level index must be >= 0");
  if (currentLevel < templates) return currentLevel;
  // One template has no second pass to cycle through: it is played every time.
  if (templates == 1) return 0;
  // Template 0 is played in the first pass only. With 5 templates, levels 0 to 4 use their own
  // index, level 5 gives (0 % 4) + 1 = 1, level 8 gives 4 and level 9 is back at 1. A single
  // template returned above, as the modulus here would be 0.
  return ((currentLevel - templates) % (templates - 1)) + 1;
}

int GamePlayController::GetLevelCollectionIndex(int currentLevel) const {
  return TemplateIndexFor(currentLevel, CurrentLevelCollection().Length());
}

void GamePlayController::LevelSanityCheck(platform::GameObject& level) {
  if (const std::string fault = LevelLayoutFault(level); !fault.empty())
    throw std::runtime_error(fault);
}

const platform::GameObject& GamePlayController::LevelTemplate() {
  if (!developmentLevelTemplate.empty()) {
    // The asset is kept in a member so that the returned reference does not depend on a local
    // handle.
    developmentTemplate_ = platform::LoadAsset<platform::GameObject>(developmentLevelTemplate);
    levelPath_ = developmentTemplate_.path();
    return *developmentTemplate_;
  }
  const LevelCollection& collection = CurrentLevelCollection();
  const auto& level = collection[GetLevelCollectionIndex(currentLevelIndex)];
  if (!level) throw std::runtime_error("empty entry in the level collection");
  levelPath_ = level.path();
  return *level;
}

void GamePlayController::OnStart() {
  // Set before StartUp can throw, so that OnFrame can tell a failed start-up from one that has not
  // run yet.
  startupRan_ = true;
  try {
    StartUp();
  } catch (const std::exception& e) {
    // Logged by the hook guard as before; kept for the error screen the player will see.
    startupError_ = e.what();
    throw;
  }
}

void GamePlayController::StartUp() {
  Tolvane::GUI::LumoFullscreenMask::Apply(
      [](Tolvane::GUI::LumoFullscreenMask& mask) { mask.FadeOut(); }, "FullscreenMaskRoot");

  uiManager = SceneTools::FindWithComponent<UIManager>("UIManager");
  objectsController = SceneTools::FindWithComponent<ObjectsController>("ObjectsController");
  carsController = SceneTools::FindWithComponent<CarController>("CarController");
  cameraController = SceneTools::FindWithComponent<CameraController>("CameraController");
  colorschemeController =
      SceneTools::FindWithComponent<ColorschemeController>("ColorschemeController");

  currentLevelIndex = Persist::MaxFinishedLevel() + 1;
  if (requestedLevelIndex) {
    currentLevelIndex = *requestedLevelIndex;
    // The request is static and outlives this controller. It is cleared before any of the level
    // work that can throw, so a level that fails to load is not asked for again by the next
    // controller.
    requestedLevelIndex.reset();
  }

  platform::GameObject& level = platform::Instantiate(LevelTemplate());
  level.transform().SetPositionAndRotation(glm::vec3(0), glm::quat(1, 0, 0, 0));
  level.SetActive(true);
  // The steering finds the level by this name in its own start-up, which runs later.
  level.SetName("Level");

  try {
    LevelSanityCheck(level);
  } catch (const std::runtime_error& e) {
    // The level designer needs the file to mend.
    if (levelPath_.empty()) throw;
    throw std::runtime_error(levelPath_ + ": " + e.what());
  }
  // Only the first TrackPath is followed. Without one lead_ stays empty, and furthestProgress
  // remains 0 unless the finish is reached.
  if (const auto paths = level.GetComponentsInChildren<TrackPath>(); !paths.empty())
    lead_ = LeadProgress(TrackProgress(*paths.front()));
  Lookup::Require(uiManager, "UIManager").SetLevel(currentLevelIndex);

  std::vector<platform::Ref<Deactivatable>> sleeping;
  for (Deactivatable* d : level.GetComponentsInChildren<Deactivatable>()) sleeping.emplace_back(d);
  Lookup::Require(objectsController, "ObjectsController").SetObjects(std::move(sleeping));
  Lookup::Require(colorschemeController, "ColorschemeController")
      .SetSchemeForLevel(currentLevelIndex);

  try {
    // Comes after the template and layout checks, so a broken level throws before it is recorded
    // as open.
    Persist::StartLevel(currentLevelIndex);
  } catch (const platform::PrefsWriteError& e) {
    // The player is told through the message, and the rethrow leaves levelReady_ false, so a level
    // whose start was not stored cannot be raced.
    ReportNotSaved(e);
    throw;
  }
  Publisher::Vantor::Messages::LevelStart start;
  start.level = currentLevelIndex;
  Lookup::Require(mediator, "Mediator").Post(start);
  // Subscribed only once the level is open, so a finish always has a started level to be recorded
  // against.
  mediator->Subscribe<GameMessages::FinishReached>({this, &GamePlayController::OnFinishReached});
  levelReady_ = true;
}

bool GamePlayController::RaceMayStart() {
  const GameStateManager& manager = StateManager();
  if (manager.isActionRunning() || !manager.actionQueue().empty()) return false;
  const GameState state = manager.currentState().Get();
  return state == GameState::MAIN_MENU || state == GameState::GAME__WAITING;
}

void GamePlayController::OnFrame() {
  // A level whose start-up failed (broken template, a level still open) is never raced nor
  // judged: there is no open level to record an outcome for. The player is told once the
  // race is asked for.
  if (!levelReady_) {
    if (startupRan_) ShowStartupError();
    return;
  }
  if (!started) {
    auto* target = Tolvane::Helpers::LumoFullscreenInputTarget::instance();
    if (target && target->GetMouseButtonDown(0) && RaceMayStart()) {
      StartGame();
      // Tracking and the check for an empty peloton begin with the next frame.
      return;
    }
  }
  if (failed || winner) {
    AskForOutcome();
    return;
  }
  if (started) TrackFurthest();
  if (!Lookup::Require(carsController, "CarController").Cars().empty()) return;
  failed = true;
  try {
    Persist::LoseLevel(nullptr);
  } catch (const platform::PrefsWriteError& e) {
    // Closes the level although its loss was not stored, just as for a win that could not be
    // written.
    Persist::AbandonLevel();
    ReportNotSaved(e);
  }
  StateManager().SwitchToState(GameState::GAME__END__FAILURE);
}

// Offers the position of each car still alive to lead_. The max keeps the result from falling, so
// losing the leading car does not take back the distance it covered.
void GamePlayController::TrackFurthest() {
  if (lead_.Empty()) return;
  for (const auto& ref : Lookup::Require(carsController, "CarController").Cars())
    if (const Car* car = ref.get(); car && !car->Destroyed())
      lead_.See(car->transform().position());
  furthestProgress = std::max(furthestProgress, lead_.Fraction());
}

void GamePlayController::AskForOutcome() {
  GameStateManager& manager = StateManager();
  // One of the two flags is set whenever this runs, so not being the winner means the race was
  // lost.
  const GameState outcome = winner ? GameState::GAME__END__SUCCESS : GameState::GAME__END__FAILURE;
  // The manager drops a request made while a switch runs: ask again once it is idle.
  if (manager.currentState().Get() == outcome || !manager.actionQueue().empty()) return;
  manager.SwitchToState(outcome);
}

void GamePlayController::ShowStartupError() {
  if (errorShown_) return;
  const GameState state = StateManager().currentState().Get();
  // On the title screen the error stays hidden; it appears when the player moves on to the waiting
  // or playing state, and errorShown_ limits it to one showing.
  if (state != GameState::GAME__WAITING && state != GameState::GAME__PLAYING) return;
  errorShown_ = true;
  Lookup::Require(errorScreen.get(), "errorScreen of scene object \"" + gameObject().name() + "\"")
      .Show(startupError_);
}

void GamePlayController::ReportNotSaved(const platform::PrefsWriteError& e) {
  // OnFinishReached reads this afterwards to decide whether the level's money may be kept.
  saveFailure = e.reason();
  platform::Log::Error(e.what());
  GameMessages::ProgressNotSaved notice;
  notice.reason = e.reason();
  Lookup::Require(mediator, "Mediator").Post(notice);
}

void GamePlayController::StartGame() {
  StateManager().SwitchToState(GameState::GAME__PLAYING);
  Lookup::Require(carsController, "CarController").StartGame();
  Lookup::Require(cameraController, "CameraController").ToRacingMode();
  started = true;
  Lookup::Require(mediator, "Mediator").Post(GameMessages::RaceStarted{});
}

void GamePlayController::OnFinishReached(const GameMessages::FinishReached&) {
  if (winner || failed) return;  // reported once per level; a second report changes nothing
  StateManager().SwitchToState(GameState::GAME__END__SUCCESS);
  // Counted before StopAllCars, so the figure is the peloton as it crossed the finish.
  carsAtFinish = static_cast<int>(Lookup::Require(carsController, "CarController").Cars().size());
  furthestProgress = 1;
  Lookup::Require(carsController, "CarController").StopAllCars();
  // The win stands on screen whether or not it could be stored; a store that cannot take
  // it is told to the player, and the finish is reported all the same.
  try {
    Persist::WinLevel(nullptr);
  } catch (const platform::PrefsWriteError& e) {
    Persist::AbandonLevel();  // the next level must still start
    ReportNotSaved(e);
  }
  Publisher::Vantor::Messages::LevelFinish finish;
  finish.level = currentLevelIndex;
  finish.result = "win";
  finish.time = WholeSeconds(Persist::LevelPlayTime());
  finish.progress = 1;
  Lookup::Require(mediator, "Mediator").Post(finish);
  // Set after the win is written and announced. From the next frame OnFrame goes to AskForOutcome,
  // which repeats the switch to the success state if the request above was dropped.
  winner = true;
  // Only a won level's money is kept: the win screen shows it going into the total. A win the
  // store did not take keeps none either.
  if (!saveFailure.empty()) return;
  // A failure here concerns the money total alone: the win is already stored and stays, and the
  // player is told about the total.
  try {
    if (auto* stats = SceneTools::FindWithComponent<StatsController>("StatsController"))
      Tolvane::Persistence::MoneyTotal::Add(stats->Money());
  } catch (const platform::PrefsWriteError& e) {
    ReportNotSaved(e);
  }
}
