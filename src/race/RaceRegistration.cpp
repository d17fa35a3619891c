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
#include "race/ObjectsController.h"
#include "race/SplineSpawner.h"
#include "race/TrackPath.h"

void RegisterRaceComponents() {
  using platform::RegisterComponent;
  RegisterLevelCollectionLoader();
  RegisterComponent<Tolvane::Mediator>("Mediator");
  RegisterComponent<MultiplyTrigger>("MultiplyTrigger")
      .Field("multiplier", &MultiplyTrigger::multiplier);
  RegisterComponent<Car>("Car");
  RegisterComponent<CarController>("CarController")
      .Field("carTargetVelocity", &CarController::carTargetVelocity)
      .Field("carMaxAngularVelocity", &CarController::carMaxAngularVelocity)
      .Field("antiSlipCoeff", &CarController::antiSlipCoeff)
      .Field("directionHistoryLength", &CarController::directionHistoryLength);
  RegisterComponent<InputController>("InputController")
      .Field("inputCurve", &InputController::inputCurve)
      .Field("screenFractionIsControlZone", &InputController::screenFractionIsControlZone)
      .Field("deadZoneFraction", &InputController::deadZoneFraction);
  RegisterComponent<CarSpawnController>("CarSpawnController");
  RegisterComponent<MoneyPickup>("MoneyPickup").Field("amount", &MoneyPickup::amount);
  RegisterComponent<FinishPickup>("FinishPickup");
  RegisterComponent<Deactivatable>("Deactivatable")
      .Field("forceSleepAfterActivate", &Deactivatable::forceSleepAfterActivate)
      .Field("completelyDisabled", &Deactivatable::completelyDisabled);
  RegisterComponent<ObjectsController>("ObjectsController")
      .Field("activeDistance", &ObjectsController::activeDistance)
      .Field("cameraOcclusionPlaneOffset", &ObjectsController::cameraOcclusionPlaneOffset);
  RegisterComponent<CameraController>("CameraController");
  RegisterComponent<TrackPath>("TrackPath").Field("points", &TrackPath::points);
  RegisterComponent<Level>("Level");
  RegisterComponent<LevelManager>("LevelManager");
  RegisterComponent<SplineSpawner>("SplineSpawner")
      .Field("step", &SplineSpawner::step)
      .Field("object", &SplineSpawner::object)
      .Field("offset", &SplineSpawner::offset)
      .Field("parent", &SplineSpawner::parent);
}
