/*
 * Ties the flow component types to the names content uses for them, with one RegisterComponent
 * call per type and its fields chained behind it. Each Field pairs a name with a member, and the
 * int and float fields also carry a lowest and a highest value. State that a component works out
 * while running, such as GameEndController's fullBarWidth_ or DragHint's steered_, is not
 * registered. GamePlayController is the one type given an explicit order, because its start-up has
 * to fall between two others.
 */
#include "flow/FlowRegistration.h"
#include "flow/DragHint.h"

#include "flow/ErrorScreen.h"
#include "flow/GameEndController.h"
#include "flow/GamePlayController.h"
#include "flow/LevelButton.h"
#include "flow/LevelSelectController.h"
#include "flow/LevelSelectPager.h"
#include "flow/MainMenuController.h"
#include "flow/MoneyTotalLabel.h"
#include "flow/PauseController.h"
#include "flow/ToMainMenuButton.h"
#include "flow/UIManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/lumo/LumoButton.h"
#include "presentation/ColorschemeController.h"
#include "race/CameraController.h"
#include "race/CarController.h"
#include "race/ObjectsController.h"
#include "settings/SettingsScreen.h"

namespace {

// Far past any collection, and small enough that level + 1 never overflows.
constexpr double kMaxLevelIndex = 1e6;

}  // namespace

// GamePlayController's StartUp looks up the camera, cars, objects, colour-scheme and UI
// controllers in the scene and overwrites what content put in those five fields. currentLevelIndex
// is likewise replaced, by the stored progress or a requested level. releaseLevelCollection and
// errorScreen have no such lookup, so content must supply them: without the collection the
// start-up throws, unless a development template is set.
void RegisterFlowComponents() {
  using platform::RegisterComponent;
  // After the colour-scheme table (-400) is built, before the steering (0) reads "Level".
  RegisterComponent<GamePlayController>("GamePlayController")
      .Field("cameraController", &GamePlayController::cameraController)
      .Field("carsController", &GamePlayController::carsController)
      .Field("objectsController", &GamePlayController::objectsController)
      .Field("colorschemeController", &GamePlayController::colorschemeController)
      .Field("uiManager", &GamePlayController::uiManager)
      .Field("currentLevelIndex", &GamePlayController::currentLevelIndex, 0, kMaxLevelIndex)
      .Field("started", &GamePlayController::started)
      .Field("failed", &GamePlayController::failed)
      .Field("winner", &GamePlayController::winner)
      .Field("loadLevelByIndex", &GamePlayController::loadLevelByIndex, -1, kMaxLevelIndex)
      .Field("takeLevelFromScene", &GamePlayController::takeLevelFromScene)
      .Field("levelCollection", &GamePlayController::levelCollection)
      .Field("releaseLevelCollection", &GamePlayController::releaseLevelCollection)
      .Field("errorScreen", &GamePlayController::errorScreen)
      .Order(-300);
  RegisterComponent<UIManager>("UIManager").Field("levelLabel", &UIManager::levelLabel);
  // The ranges follow how the values are used: steerThreshold is compared with the steering input,
  // and handPeriod starts at 0.1 rather than 0 because it is the length in seconds of one swing.
  // The two object names have defaults in the class, so content needs them only when the scene's
  // objects are called something else.
  RegisterComponent<DragHint>("DragHint")
      .Field("hint", &DragHint::hint)
      .Field("hand", &DragHint::hand)
      .Field("gameplayObject", &DragHint::gameplayObject)
      .Field("inputObject", &DragHint::inputObject)
      .Field("firstLevels", &DragHint::firstLevels, 0, 1000000)
      .Field("raceSeconds", &DragHint::raceSeconds, 0, 600)
      .Field("steerThreshold", &DragHint::steerThreshold, 0, 1)
      .Field("handTravel", &DragHint::handTravel, 0, 2000)
      .Field("handPeriod", &DragHint::handPeriod, 0.1, 60);
  // ShowWin requires scoreLabel; the other four are tested before use, so the win and loss screens
  // can each leave out what they do not show.
  RegisterComponent<GameEndController>("GameEndController")
      .Field("scoreLabel", &GameEndController::scoreLabel)
      .Field("carsLabel", &GameEndController::carsLabel)
      .Field("progressLabel", &GameEndController::progressLabel)
      .Field("progressFill", &GameEndController::progressFill)
      .Field("restartButton", &GameEndController::restartButton);
  RegisterComponent<MoneyTotalLabel>("MoneyTotalLabel");
  RegisterComponent<ToMainMenuButton>("ToMainMenuButton")
      .Field("gameEnd", &ToMainMenuButton::gameEnd);
  RegisterComponent<MainMenuController>("MainMenuController")
      .Field("nextState", &MainMenuController::nextState);
  // levelsPerPage has a range starting at 1, which rules out a page without levels, while
  // landscapePerLine may be 0.
  RegisterComponent<LevelSelectController>("LevelSelectController")
      .Field("levelButtonTemplate", &LevelSelectController::levelButtonTemplate)
      .Field("pageTemplate", &LevelSelectController::pageTemplate)
      .Field("levels", &LevelSelectController::levels)
      .Field("levelsPerPage", &LevelSelectController::levelsPerPage, 1, 1000)
      .Field("landscapePerLine", &LevelSelectController::landscapePerLine, 0, 1000);
  RegisterComponent<LevelButton>("LevelButton")
      .Field("label", &LevelButton::label)
      .Field("lockedMark", &LevelButton::lockedMark)
      .Field("doneMark", &LevelButton::doneMark)
      .Field("currentMark", &LevelButton::currentMark);
  RegisterComponent<LevelSelectPager>("LevelSelectPager")
      .Field("previousButton", &LevelSelectPager::previousButton)
      .Field("nextButton", &LevelSelectPager::nextButton)
      .Field("pageLabel", &LevelSelectPager::pageLabel);
  RegisterComponent<PauseController>("PauseController")
      .Field("menu", &PauseController::menu)
      .Field("resumeButton", &PauseController::resumeButton)
      .Field("settings", &PauseController::settings)
      .Field("pauseButton", &PauseController::pauseButton)
      .Field("restartButton", &PauseController::restartButton)
      .Field("menuButton", &PauseController::menuButton);
  // Both references are needed: menuButton is required in OnCreate, message only once Show runs.
  RegisterComponent<ErrorScreen>("ErrorScreen")
      .Field("message", &ErrorScreen::message)
      .Field("menuButton", &ErrorScreen::menuButton);
}
