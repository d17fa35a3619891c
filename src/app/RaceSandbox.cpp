/*
 * Runs one race on a headless engine and reports it on stdout. It loads the race scene and the
 * level, lets one frame pass for the start-ups, and starts the race. It then steps the engine
 * until the finish, an empty car list or the time limit. A monitor component gathers the counts
 * from bus messages, while the live cars are read from the CarController.
 */
#include "app/RaceSandbox.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/Autopilot.h"
#include "app/GameRegistration.h"
#include "app/LevelPath.h"
#include "app/LevelPlacement.h"
#include "helpers/SceneTools.h"
#include "messaging/GameMessages.h"
#include "messaging/MediatorKinetra.h"
#include "platform/content/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/PointerInput.h"
#include "race/CameraController.h"
#include "race/Car.h"
#include "race/CarController.h"

namespace {

// Counts what happens in the race from the bus, like the statistics screen will.
class RaceMonitor : public Tolvane::MediatorKinetra {
 public:
  int spawned = 0;
  int destroyed = 0;
  // The sum of the amounts picked up, not the number of pickups.
  int money = 0;
  bool finished = false;

  void OnCreate() override {
    // The base step runs first because the subscriptions below go through `mediator`.
    MediatorKinetra::OnCreate();
    mediator->Subscribe<GameMessages::CarsSpawned>({this, &RaceMonitor::OnSpawned});
    mediator->Subscribe<GameMessages::CarDestroyed>({this, &RaceMonitor::OnDestroyed});
    mediator->Subscribe<GameMessages::MoneyPickedUp>({this, &RaceMonitor::OnMoney});
    mediator->Subscribe<GameMessages::FinishReached>({this, &RaceMonitor::OnFinish});
  }

 private:
  void OnSpawned(const GameMessages::CarsSpawned& m) { spawned += static_cast<int>(m.cars.size()); }
  void OnDestroyed(const GameMessages::CarDestroyed&) { ++destroyed; }
  void OnMoney(const GameMessages::MoneyPickedUp& m) { money += m.amount; }
  void OnFinish(const GameMessages::FinishReached&) { finished = true; }
};

// The list can hold empty references and destroyed or inactive cars, so the result may be lower
// than Cars().size().
int LiveCars(const CarController& steering) {
  int n = 0;
  for (const auto& car : steering.Cars())
    if (car && !car->Destroyed() && car->gameObject().activeInHierarchy()) ++n;
  return n;
}

}  // namespace

int RunRaceSandbox(const CommandLine& cl) {
  RegisterGameComponents();
  platform::Engine engine(HeadlessEngineOptions(cl));
  try {
    engine.scenes().LoadSceneNow("Race");
    PlaceLevel(LevelContentPath(cl.raceLevel, engine.options().contentDir));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "race: content error: %s\n", e.what());
    return 1;
  }
  // Added before the first frame, so that it also counts cars announced during the start-ups.
  RaceMonitor& monitor = engine.CreateObject("RaceMonitor").AddComponent<RaceMonitor>();
  if (cl.raceInput == CommandLine::RaceInput::Autopilot)
    platform::PointerInput::Of(engine).SetSource(std::make_unique<Autopilot>());

  engine.RunFrame();  // start-ups: the start car is taken and put on the track
  auto* steering = SceneTools::FindWithComponent<CarController>("CarController");
  auto* camera = SceneTools::FindWithComponent<CameraController>("CameraController");
  if (!steering || !camera) {
    std::fprintf(
        stderr,
        "race: content error: the race scene needs \"CarController\" and \"CameraController\"\n");
    return 1;
  }
  steering->StartGame();
  camera->ToRacingMode();
  Tolvane::Mediator::Post(GameMessages::RaceStarted{}, "Mediator");

  // Race time counts from here, which leaves the start-up frame out of the limit and the reports.
  const double start = engine.time().time;
  double raceTime = 0;
  int nextReport = 1;
  while (raceTime < cl.raceSeconds) {
    engine.RunFrame();
    raceTime = engine.time().time - start;
    if (monitor.finished && steering->Cars().size() > 0) steering->StopAllCars();
    // The small tolerance keeps rounding in the frame times from delaying a report by a frame:
    // 0.99995 s already counts as second 1. At most one line is printed per frame.
    if (raceTime + 1e-4 >= nextReport) {
      std::printf("t=%d cars=%d spawned=%d destroyed=%d money=%d\n", nextReport,
                  LiveCars(*steering), monitor.spawned, monitor.destroyed, monitor.money);
      ++nextReport;
    }
    // Checked after the report, so a race that ends on a full second still prints that second's
    // line.
    if (monitor.finished || steering->Cars().empty()) break;
  }
  // Running out of time ends here too, with finished=no and exit code 0.
  std::printf("race: finished=%s cars=%d spawned=%d destroyed=%d money=%d time=%.1f\n",
              monitor.finished ? "yes" : "no", LiveCars(*steering), monitor.spawned,
              monitor.destroyed, monitor.money, raceTime);
  std::fflush(stdout);
  return 0;
}
