/*
 * Binds the race's component types to the names and numeric limits they are registered under. One
 * call adds the level collection loader and then each component in turn, with its fields chained
 * to it. A member without a Field line stays unregistered, which is how run-time state such as the
 * pickedUp flag of MoneyPickup is kept apart from settings.
 */
#include "race/RaceRegistration.h"

#include "messaging/Mediator.h"
#include "messaging/MultiplyTrigger.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/render/RenderRegistration.h"
#include "race/CameraController.h"
#include "race/Car.h"
#include "race/CarController.h"
#include "race/CarSpawnController.h"
#include "race/Deactivatable.h"
#include "race/FinishPickup.h"
#include "race/InputController.h"
#include "race/LevelCollection.h"
#include "race/LevelCollectionLoader.h"
#include "race/MoneyPickup.h"
#include "race/MovingObstacle.h"
#include "race/ObjectsController.h"
#include "race/SplineSpawner.h"
#include "race/TrackPath.h"

namespace {

// Each car through a gate brings multiplier - 1 new ones, so a few gates in a row multiply
// the peloton by the product of theirs: past 10 a level fills with thousands of cars (and
// the spawner stalls the frame making them). 1 is a gate that adds nothing.
constexpr double kMinGateMultiplier = 1;
// At this limit three gates in a row already turn one car into 10 * 10 * 10 = 1000.
constexpr double kMaxGateMultiplier = 10;
// Distances and positions on a level, as a transform's own bounds.
constexpr double kMaxWorldUnits = 1e5;

}  // namespace

// The strings stand apart from the C++ names: renaming a member leaves its registered name alone,
// while editing a string changes the name the component or field goes by.
void RegisterRaceComponents() {
  using platform::RegisterComponent;
  RegisterLevelCollectionLoader();
  RegisterComponent<Tolvane::Mediator>("Mediator");
  RegisterComponent<MultiplyTrigger>("MultiplyTrigger")
      .Field("multiplier", &MultiplyTrigger::multiplier, kMinGateMultiplier, kMaxGateMultiplier);
  RegisterComponent<Car>("Car");
  // LintLevel measures jumps with the constant kCarSpeed, not with carTargetVelocity, so a level
  // tuned to another speed is still judged at 9.3 m/s, which allows gaps up to 3 * 9.3 = 27.9 m.
  RegisterComponent<CarController>("CarController")
      .Field("carTargetVelocity", &CarController::carTargetVelocity, 0, 100)
      .Field("carMaxAngularVelocity", &CarController::carMaxAngularVelocity, 0, 100)
      .Field("antiSlipCoeff", &CarController::antiSlipCoeff, 0, 10)
      .Field("directionHistoryLength", &CarController::directionHistoryLength, 1, 10000);
  RegisterComponent<InputController>("InputController")
      .Field("inputCurve", &InputController::inputCurve)
      .Field("screenFractionIsControlZone", &InputController::screenFractionIsControlZone, 0.01, 1)
      .Field("deadZoneFraction", &InputController::deadZoneFraction, 0, 1);
  RegisterComponent<CarSpawnController>("CarSpawnController");
  RegisterComponent<MoneyPickup>("MoneyPickup").Field("amount", &MoneyPickup::amount, 0, 1e6);
  RegisterComponent<FinishPickup>("FinishPickup");
  // The lower bound of 0.1 keeps period above zero, where SlideAt would give no slide at all.
  // Phases 0 and 1 give the same motion, because SlideAt uses only the fraction of a turn. A
  // turnSpeed of 3600 is ten turns a second, and its sign sets the direction.
  RegisterComponent<MovingObstacle>("MovingObstacle")
      .Field("travel", &MovingObstacle::travel, -kMaxWorldUnits, kMaxWorldUnits)
      .Field("period", &MovingObstacle::period, 0.1, 1000)
      .Field("phase", &MovingObstacle::phase, 0, 1)
      .Field("turnSpeed", &MovingObstacle::turnSpeed, -3600, 3600);
  RegisterComponent<Deactivatable>("Deactivatable")
      .Field("forceSleepAfterActivate", &Deactivatable::forceSleepAfterActivate)
      .Field("completelyDisabled", &Deactivatable::completelyDisabled);
  // The object list, index and perFrame are not registered; the list is handed over through
  // SetObjects.
  RegisterComponent<ObjectsController>("ObjectsController")
      .Field("activeDistance", &ObjectsController::activeDistance, 0, kMaxWorldUnits)
      .Field("cameraOcclusionPlaneOffset", &ObjectsController::cameraOcclusionPlaneOffset,
             -kMaxWorldUnits, kMaxWorldUnits);
  RegisterComponent<CameraController>("CameraController")
      .Field("turnWithTrack", &CameraController::turnWithTrack)
      .Field("lookAhead", &CameraController::lookAhead, 0, 1000)
      .Field("turnResponse", &CameraController::turnResponse, 0.01, 100)
      .Field("kickDuration", &CameraController::kickDuration, 0, 10);
  // The limits bound the values, not how many there are: LinePointAt uses the offsets only when
  // there is one per point and otherwise follows the centre line.
  RegisterComponent<TrackPath>("TrackPath")
      .Field("points", &TrackPath::points, -kMaxWorldUnits, kMaxWorldUnits)
      .Field("offsets", &TrackPath::offsets, -kMaxWorldUnits, kMaxWorldUnits);
  // Filled while the level loads, so each copy is load time (see docs/levels.md).
  RegisterComponent<Level>("Level")
      .Field("carsPerPool", &Level::carsPerPool, 0, 5000)
      .Field("copiesPerEffect", &Level::copiesPerEffect, 0, 5000);
  RegisterComponent<LevelManager>("LevelManager");
  // The step is bounded above zero, while the offset may point either way.
  RegisterComponent<SplineSpawner>("SplineSpawner")
      .Field("step", &SplineSpawner::step, 0.01, kMaxWorldUnits)
      .Field("object", &SplineSpawner::object)
      .Field("offset", &SplineSpawner::offset, -kMaxWorldUnits, kMaxWorldUnits)
      .Field("parent", &SplineSpawner::parent);
}
