#pragma once

#include <optional>
#include <string>

#include "messaging/GameMessages.h"
#include "messaging/MediatorKinetra.h"
#include "platform/content/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "race/LeadProgress.h"
#include "race/LevelCollection.h"

namespace platform {
class PrefsWriteError;
}

class CameraController;
class CarController;
class ColorschemeController;
class ErrorScreen;
class ObjectsController;
class UIManager;

// Runs one level from loading to its result. Its start-up picks the level from the stored
// progress, places a copy of the level's template as "Level", checks it, shows the level
// number, hands the sleeping objects to the objects controller, applies the colour scheme,
// records the start and announces it. The first tap on the fullscreen touch target starts
// the race; the finish wins the level, an empty peloton loses it.
//
// Its start-up must run after the colour-scheme table is built and before the steering's
// start-up reads "Level"; its execution order (set at registration) guarantees both.
class GamePlayController : public Tolvane::MediatorKinetra {
 public:
  platform::Ref<CameraController> cameraController;
  platform::Ref<CarController> carsController;
  platform::Ref<ObjectsController> objectsController;
  platform::Ref<ColorschemeController> colorschemeController;
  platform::Ref<UIManager> uiManager;
  int currentLevelIndex = 0;
  bool started = false;
  bool failed = false;
  bool winner = false;
  // Why the level's start or end could not be stored; empty while every write landed.
  std::string saveFailure;
  // Designer fields of the development override; release runs never read them (the
  // command line's --level sets developmentLevelTemplate instead).
  int loadLevelByIndex = -1;
  platform::Ref<platform::GameObject> takeLevelFromScene;
  platform::Asset<LevelCollection> levelCollection;
  platform::Asset<LevelCollection> releaseLevelCollection;
  // Shown with the reason when the start-up failed and the player asks for the race.
  platform::Ref<ErrorScreen> errorScreen;
  // For the end screens: how far along the track (0 .. 1) the front of the peloton got in
  // this race, and how many cars were in the race when the finish was reached.
  float furthestProgress = 0;
  int carsAtFinish = 0;

  // The level a level select button asked for: the next controller's start-up plays it
  // instead of the one the progress picks, and clears it.
  inline static std::optional<int> requestedLevelIndex;
  // Development override (--level): every controller plays this template (a path under
  // content/) instead of the collection's; the level index still comes from the progress.
  inline static std::string developmentLevelTemplate;

  const LevelCollection& CurrentLevelCollection() const;
  // The template index of game-wide level index `currentLevel` in the release collection.
  int GetLevelCollectionIndex(int currentLevel) const;
  // The same rule for a collection of `templates` levels: the first pass plays them in
  // order, later passes cycle through 1 .. templates-1. One template always plays 0.
  static int TemplateIndexFor(int currentLevel, int templates);
  // Seconds to whole seconds for the analytics record: halves go to the even neighbour.
  static int WholeSeconds(double seconds);
  // Throws "No Finish in level", then "No Track in level", when the copy lacks either, and
  // the other faults of LevelLayoutFault (two of either, a Finish that cannot be reached).
  static void LevelSanityCheck(platform::GameObject& level);

  void StartGame();
  void OnFinishReached(const GameMessages::FinishReached& c);

  // Whether the start-up has run, and whether it went through to the end (the level is
  // placed, checked and open).
  bool StartupRan() const { return startupRan_; }
  bool LevelReady() const { return levelReady_; }

  // Why the start-up failed (its error's text); empty while it did not.
  const std::string& StartupError() const { return startupError_; }

  void OnStart() override;
  void OnFrame() override;

 private:
  void StartUp();
  // A tap starts the race only on the title or the waiting screen with no switch under way:
  // during a screen's hide the touch target is still open, and a race started then would
  // run unseen behind the next screen.
  static bool RaceMayStart();
  // Asks for the end state of the outcome until the state manager is in it.
  void AskForOutcome();
  // Once the game is waiting for or playing the race, the error screen says why it cannot.
  void ShowStartupError();
  const platform::GameObject& LevelTemplate();
  // Keeps why a write did not land, logs it and posts ProgressNotSaved.
  void ReportNotSaved(const platform::PrefsWriteError& e);
  // Moves furthestProgress up to where the leading live car is now.
  void TrackFurthest();

  // The lead along the level's track, whose line is taken once when the level is placed
  // (empty without a TrackPath).
  LeadProgress lead_;
  bool startupRan_ = false;
  bool levelReady_ = false;
  bool errorShown_ = false;
  std::string startupError_;
  platform::Asset<platform::GameObject> developmentTemplate_;
  std::string levelPath_;  // of the level template placed, for its errors
};
