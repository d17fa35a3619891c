/*
 * Plays one race without a window, sums it up as a RaceResult, and converts that result to a line
 * of text and back. RunRace loads the scene and level, lets one frame carry out the start-ups,
 * starts the race, then steps frames until the finish, the loss of the cars or the time limit. Bus
 * messages feed the counters, while rays cast onto the track measure how near the lead car comes
 * to the road's edge.
 */
#include "app/RaceRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <sstream>

#include "app/Autopilot.h"
#include "app/GameRegistration.h"
#include "app/LevelPath.h"
#include "app/LevelPlacement.h"
#include "helpers/SceneTools.h"
#include "messaging/GameMessages.h"
#include "messaging/MediatorKinetra.h"
#include "platform/core/Engine.h"
#include "platform/input/PointerInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "race/CameraController.h"
#include "race/Car.h"
#include "race/CarController.h"
#include "race/ProjectLayers.h"
#include "race/TrackPath.h"
#include "race/TrackProgress.h"

namespace {

// Counts what happens in the race from the bus, like the statistics screen does.
class RaceMonitor : public Tolvane::MediatorKinetra {
 public:
  int spawned = 0;
  int destroyed = 0;
  int money = 0;
  bool finished = false;

  void OnCreate() override {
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

// Entries can be null, destroyed or inactive, so this may be lower than the size of the list,
// which is what RunRace tests to end the race.
int LiveCars(const CarController& steering) {
  int n = 0;
  for (const auto& car : steering.Cars())
    if (car && !car->Destroyed() && car->gameObject().activeInHierarchy()) ++n;
  return n;
}

// How far the road reaches sideways from the lead car, both ways: rays cast down onto the
// track layer at growing offsets across the centre line's direction find the first spot
// with no road, refined by halving. Negative when the car is not over the road (a gap).
class EdgeProbe {
 public:
  EdgeProbe(platform::PhysicsWorld& physics, const TrackProgress& track)
      : physics_(physics), track_(track) {}

  float Margin(const glm::vec3& car, float along) const {
    if (!RoadAt(car)) return -1;
    // The direction comes from centre-line points just behind and just ahead, then is flattened so
    // that a slope does not tilt the sideways probes.
    glm::vec3 ahead = track_.PointAt(along + 1) - track_.PointAt(along - 1);
    ahead.y = 0;
    // Points that coincide once flattened would normalise to NaN. RunRace skips negative answers.
    if (glm::length(ahead) < 1e-4f) return -1;
    ahead = glm::normalize(ahead);
    // A quarter turn in the ground plane: heading (0, 0, 1) gives (1, 0, 0).
    const glm::vec3 side(ahead.z, 0, -ahead.x);
    return std::min(Reach(car, side), Reach(car, -side));
  }

 private:
  static constexpr float kStep = 1;       // metres between the first probes
  static constexpr float kFarthest = 60;  // wider than any road
  static constexpr int kHalvings = 5;     // to about 3 cm

  bool RoadAt(const glm::vec3& p) const {
    // The ray starts 1.5 above the point and is 4 long, so it finds road down to 2.5 below; a car
    // higher than that counts as over a gap.
    return physics_.Raycast(p + glm::vec3(0, 1.5f, 0), glm::vec3(0, -1, 0), 4.0f, 1u << kLayerTrack)
        .has_value();
  }
  float Reach(const glm::vec3& car, const glm::vec3& dir) const {
    float inside = 0;
    float outside = kFarthest;
    for (float d = kStep; d < kFarthest; d += kStep) {
      if (!RoadAt(car + dir * d)) {
        outside = d;
        break;
      }
      inside = d;
    }
    // For road ending 4.3 m out, the steps leave inside 4 and outside 5; the halvings try 4.5,
    // 4.25, 4.375, 4.3125 and 4.28125, and the last is returned. The answer is a spot that hit
    // road, so it errs short.
    for (int i = 0; i < kHalvings; ++i) {
      const float mid = (inside + outside) / 2;
      (RoadAt(car + dir * mid) ? inside : outside) = mid;
    }
    return inside;
  }

  platform::PhysicsWorld& physics_;
  const TrackProgress& track_;
};

TrackPath* FindTrackPath(platform::Engine& engine) {
  platform::GameObject* level = engine.scenes().FindObject("Level");
  platform::Transform* track = level ? level->transform().Find("Track") : nullptr;
  return track ? track->gameObject().GetComponent<TrackPath>() : nullptr;
}

}  // namespace

RaceResult RunRace(const RaceSetup& setup,
                   const std::function<void(const RaceSample&)>& everySecond) {
  RegisterGameComponents();
  platform::EngineOptions options;
  options.headless = true;
  options.seed = setup.seed;
  if (!setup.contentDir.empty()) options.contentDir = setup.contentDir;
  platform::Engine engine(options);
  try {
    engine.scenes().LoadSceneNow("Race");
    PlaceLevel(LevelContentPath(setup.level, engine.options().contentDir));
  } catch (const std::exception& e) {
    // Any failure to load becomes this one type, which the sandbox reports as bad content.
    throw RaceContentError(e.what());
  }
  RaceMonitor& monitor = engine.CreateObject("RaceMonitor").AddComponent<RaceMonitor>();
  if (setup.autopilot) platform::PointerInput::Of(engine).SetSource(std::make_unique<Autopilot>());

  engine.RunFrame();  // start-ups: the start car is taken and put on the track
  auto* steering = SceneTools::FindWithComponent<CarController>("CarController");
  auto* camera = SceneTools::FindWithComponent<CameraController>("CameraController");
  if (!steering || !camera)
    throw RaceContentError("the race scene needs \"CarController\" and \"CameraController\"");
  steering->StartGame();
  camera->ToRacingMode();
  Tolvane::Mediator::Post(GameMessages::RaceStarted{}, "Mediator");

  // The sandbox's level does not move: its centre line is taken once.
  const TrackPath* path = FindTrackPath(engine);
  const TrackProgress track = path ? TrackProgress(*path) : TrackProgress();
  // The probe keeps references to the physics world and to track, so both must outlive it. With an
  // empty track it stays unset and edgeMargin keeps its -1.
  std::optional<EdgeProbe> probe;
  if (!track.Empty()) probe.emplace(platform::PhysicsWorld::Of(engine), track);

  RaceResult result;
  // Read after the start-up frame, which therefore does not count towards the limit.
  const double start = engine.time().time;
  int nextReport = 1;
  uint64_t frame = 0;
  while (result.time < setup.seconds) {
    engine.RunFrame();
    ++frame;
    result.time = engine.time().time - start;
    if (monitor.finished && steering->Cars().size() > 0) steering->StopAllCars();
    const int live = LiveCars(*steering);
    result.peak = std::max(result.peak, live);
    // Every third frame is close enough for the margin and keeps the probes cheap.
    if (probe && !monitor.finished && frame % 3 == 0) {
      const Car* lead = nullptr;
      float leadAlong = -1;
      for (const auto& ref : steering->Cars()) {
        const Car* car = ref.get();
        if (!car || car->Destroyed()) continue;
        const float along = track.DistanceAlong(car->transform().position());
        if (along > leadAlong) leadAlong = along, lead = car;
      }
      if (lead) {
        const float margin = probe->Margin(lead->transform().position(), leadAlong);
        // Negative margins are no reading and are passed over; the first real one replaces the
        // initial -1. Readings of 3.0, -1 and 2.5 leave 2.5.
        if (margin >= 0 && (result.edgeMargin < 0 || margin < result.edgeMargin))
          result.edgeMargin = margin;
      }
    }
    // The small allowance lets a clock at 0.99995 count as second 1 instead of reporting a frame
    // late.
    if (everySecond && result.time + 1e-4 >= nextReport) {
      everySecond({nextReport, live, monitor.spawned, monitor.destroyed, monitor.money});
      ++nextReport;
    }
    // Tested last, so the closing frame still counts in the time, the peak and the report.
    if (monitor.finished || steering->Cars().empty()) break;
  }
  result.finished = monitor.finished;
  result.cars = LiveCars(*steering);
  result.spawned = monitor.spawned;
  result.destroyed = monitor.destroyed;
  result.money = monitor.money;
  return result;
}

std::string FormatRaceSummary(const RaceResult& r) {
  char line[256];
  // Time is rounded to 0.1 and margin to 0.01, so 31.44 is read back as 31.4. A new field needs
  // the same place in the parser's keys.
  std::snprintf(line, sizeof line,
                "race: finished=%s cars=%d spawned=%d destroyed=%d money=%d time=%.1f peak=%d "
                "margin=%.2f",
                r.finished ? "yes" : "no", r.cars, r.spawned, r.destroyed, r.money, r.time, r.peak,
                r.edgeMargin);
  return line;
}

std::optional<RaceResult> ParseRaceSummary(const std::string& line) {
  std::istringstream in(line);
  std::string word;
  if (!(in >> word) || word != "race:") return std::nullopt;
  RaceResult r;
  const char* keys[] = {"finished", "cars", "spawned", "destroyed",
                        "money",    "time", "peak",    "margin"};
  for (const char* key : keys) {
    if (!(in >> word)) return std::nullopt;
    const std::string prefix = std::string(key) + "=";
    // Fields must come in the order of keys, so a missing or swapped one rejects the line.
    if (word.rfind(prefix, 0) != 0) return std::nullopt;
    const std::string value = word.substr(prefix.size());
    try {
      size_t used = 0;
      if (prefix == "finished=") {
        if (value != "yes" && value != "no") return std::nullopt;
        r.finished = value == "yes";
        continue;
      }
      const double number = std::stod(value, &used);
      // stod stops at the first character it cannot use, so 12x uses 2 of 3 characters and is
      // refused; an empty value throws and ends in the catch below.
      if (used != value.size()) return std::nullopt;
      if (prefix == "cars=") r.cars = static_cast<int>(number);
      if (prefix == "spawned=") r.spawned = static_cast<int>(number);
      if (prefix == "destroyed=") r.destroyed = static_cast<int>(number);
      if (prefix == "money=") r.money = static_cast<int>(number);
      if (prefix == "time=") r.time = number;
      if (prefix == "peak=") r.peak = static_cast<int>(number);
      if (prefix == "margin=") r.edgeMargin = static_cast<float>(number);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  // Extra words after margin reject the line too; trailing white space does not.
  if (in >> word) return std::nullopt;
  return r;
}
