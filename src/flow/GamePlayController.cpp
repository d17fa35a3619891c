/*
 * Start-up turns a level index into a placed and checked level and sets levelReady_ as its last
 * act; until then OnFrame does nothing. From there a tap leads through StartGame to the playing
 * state, and the result comes either from OnFrame, which finds no cars left, or from the
 * FinishReached message. Both routes test the failed and winner flags, so whichever comes first
 * settles the level. A win is also posted as an analytics message; a loss is recorded and switches
 * the state without one.
 */
#include "flow/GamePlayController.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "flow/FlowLookup.h"
#include "flow/UIManager.h"
#include "gui/LumoFullscreenInputTarget.h"
#include "gui/LumoFullscreenMask.h"
#include "helpers/SceneTools.h"
#include "persistence/Persist.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Engine.h"
#include "presentation/ColorschemeController.h"
#include "publisher/VantorMessages.h"
#include "race/CameraController.h"
#include "race/CarController.h"
#include "race/Deactivatable.h"
#include "race/LevelLayout.h"
#include "race/ObjectsController.h"
#include "state/GameStateManager.h"

namespace {

using Tolvane::GameStateManagement::GameState;
using Tolvane::GameStateManagement::GameStateManager;
using Tolvane::Persistence::Persist;

GameStateManager& StateManager() {
  return FlowLookup::Require(GameStateManager::instance(), "GameStateManager");
}

}  // namespace

const LevelCollection& GamePlayController::CurrentLevelCollection() const {
  if (!releaseLevelCollection)
    throw std::runtime_error("missing releaseLevelCollection on \"" + gameObject().name() + "\"");
  return *releaseLevelCollection;
}

// Splits off the fraction with floor, which also holds for negative values. 2.5 has the even floor
// 2 and gives 2; 3.5 has the odd floor 3 and gives 4; 2.6 gives 3. The result must fit an int.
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
  // Template 0 is left out of later passes. With 5 templates, level 5 gives 0 % 4 + 1 = 1, level 8
  // gives 4 and level 9 is back at 1. The divisor is at least 1, as a single template has returned
  // above.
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
    // Held in a member because the caller gets a reference into the asset and copies from it after
    // this returns.
    developmentTemplate_ = platform::LoadAsset<platform::GameObject>(developmentLevelTemplate);
    return *developmentTemplate_;
  }
  const LevelCollection& collection = CurrentLevelCollection();
  const auto& level = collection[GetLevelCollectionIndex(currentLevelIndex)];
  if (!level) throw std::runtime_error("empty entry in the level collection");
  return *level;
}

void GamePlayController::OnStart() {
  // Set before anything can throw, so StartupRan without LevelReady marks a start-up that failed.
  startupRan_ = true;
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
    // Cleared so that the request counts for one start-up; the next goes back to the stored
    // progress.
    requestedLevelIndex.reset();
  }

  platform::GameObject& level = platform::Instantiate(LevelTemplate());
  level.transform().SetPositionAndRotation(glm::vec3(0), glm::quat(1, 0, 0, 0));
  level.SetActive(true);
  level.SetName("Level");

  // Checked before the other controllers get the level and before StartLevel opens it: a fault
  // throws from here and leaves no newly opened level behind.
  LevelSanityCheck(level);
  FlowLookup::Require(uiManager, "UIManager").SetLevel(currentLevelIndex);

  std::vector<platform::Ref<Deactivatable>> sleeping;
  for (Deactivatable* d : level.GetComponentsInChildren<Deactivatable>()) sleeping.emplace_back(d);
  FlowLookup::Require(objectsController, "ObjectsController").SetObjects(std::move(sleeping));
  FlowLookup::Require(colorschemeController, "ColorschemeController")
      .SetSchemeForLevel(currentLevelIndex);

  Persist::StartLevel(currentLevelIndex);
  Publisher::Vantor::Messages::LevelStart start;
  start.level = currentLevelIndex;
  FlowLookup::Require(mediator, "Mediator").Post(start);
  mediator->Subscribe<GameMessages::FinishReached>({this, &GamePlayController::OnFinishReached});
  levelReady_ = true;
}

void GamePlayController::OnFrame() {
  // A level whose start-up failed (broken template, a level still open) is never raced nor
  // judged: there is no open level to record an outcome for.
  if (!levelReady_) return;
  if (!started) {
    auto* target = Tolvane::Helpers::LumoFullscreenInputTarget::instance();
    if (target && target->GetMouseButtonDown(0)) {
      StartGame();
      // The starting frame is not judged; frames without a tap go on to the car count even before
      // the start.
      return;
    }
  }
  if (failed || winner) return;
  if (!FlowLookup::Require(carsController, "CarController").Cars().empty()) return;
  // Set before the calls below, so an exception in one of them does not bring the loss up again
  // next frame.
  failed = true;
  Persist::LoseLevel(nullptr);
  StateManager().SwitchToState(GameState::GAME__END__FAILURE);
}

void GamePlayController::StartGame() {
  StateManager().SwitchToState(GameState::GAME__PLAYING);
  FlowLookup::Require(carsController, "CarController").StartGame();
  FlowLookup::Require(cameraController, "CameraController").ToRacingMode();
  // Set after both controllers were found: if one is missing the call throws, started stays false
  // and the next tap tries again.
  started = true;
  FlowLookup::Require(mediator, "Mediator").Post(GameMessages::RaceStarted{});
}

void GamePlayController::OnFinishReached(const GameMessages::FinishReached&) {
  if (winner || failed) return;  // reported once per level; a second report changes nothing
  StateManager().SwitchToState(GameState::GAME__END__SUCCESS);
  FlowLookup::Require(carsController, "CarController").StopAllCars();
  Persist::WinLevel(nullptr);
  Publisher::Vantor::Messages::LevelFinish finish;
  finish.level = currentLevelIndex;
  finish.result = "win";
  finish.time = WholeSeconds(Persist::LevelPlayTime());
  finish.progress = 1;
  FlowLookup::Require(mediator, "Mediator").Post(finish);
  winner = true;
}
