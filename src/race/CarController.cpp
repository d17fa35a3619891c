#include "race/CarController.h"

#include <algorithm>
#include <cmath>

#include "helpers/FPSDisplay.h"
#include "helpers/SceneTools.h"
#include "persistence/Persist.h"
#include "platform/core/Engine.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Camera.h"
#include "race/Car.h"
#include "race/CarSpawnController.h"
#include "race/InputController.h"

void CarController::OnStart() {
  inputController = SceneTools::FindWithComponent<InputController>("InputController");
  if (!inputController) throw std::runtime_error("missing scene object \"InputController\"");

  platform::GameObject* spawnerObject =
      platform::Engine::Get().scenes().FindObject("CarSpawnController");
  CarSpawnController* spawner =
      spawnerObject ? spawnerObject->GetComponent<CarSpawnController>() : nullptr;
  if (!spawner) throw std::runtime_error("missing scene object \"CarSpawnController\"");
  // Looked for before the first car is made: without a track (a level that could not be
  // placed) no car may join the peloton, or every step would drive a car with no heading.
  platform::GameObject* level = platform::Engine::Get().scenes().FindObject("Level");
  platform::Transform* track = level ? level->transform().Find("Track") : nullptr;
  if (!track) throw std::runtime_error("missing scene object \"Level/Track\"");
  Car& car = spawner->InstantiateRandomCar();
  for (auto& listed : cars)
    if (listed) listed->listedInPeloton = false;
  cars.clear();
  cars.emplace_back(car);
  car.listedInPeloton = true;

  car.transform().SetPosition(track->position() + glm::vec3(0, 0.5f, 0));
  car.transform().SetEulerAngles({0, 90, 0});

  carsDirection = platform::QuatToEuler(car.transform().rotation()).y * platform::kDeg2Rad;
  carsDirectionHistory->assign(static_cast<size_t>(std::max(directionHistoryLength, 1)),
                               carsDirection);

  mediator->Subscribe<GameMessages::CarsSpawned>({this, &CarController::OnCarsSpawned});
}

void CarController::OnCarsSpawned(const GameMessages::CarsSpawned& message) {
  // A car returned to its pool and handed out again before the next step is still listed;
  // listing it twice would drive it twice per step.
  for (const platform::Ref<Car>& ref : message.cars) {
    Car* car = ref.get();
    if (!car || car->listedInPeloton) continue;
    car->listedInPeloton = true;
    cars.push_back(ref);
  }
}

void CarController::StartGame() {
  for (auto& car : cars)
    if (car) car->running = true;
  if (!inputController) throw std::runtime_error("missing scene object \"InputController\"");
  inputController->inputEnabled = true;
}

void CarController::StopAllCars() {
  for (auto& car : cars)
    if (car) car->running = false;
}

void CarController::OnFrame() {
  ++workCounter;
  if (workCounter == 5) UpdateActiveState();
  if (workCounter >= 11) workCounter = 0;
  Tolvane::Helpers::FPSDisplay::AddOrReplaceValue(
      "Level time", Tolvane::Persistence::Persist::LevelPlayTime(), 0);
}

void CarController::UpdateActiveState() {
  platform::Camera* camera = platform::Camera::Main();
  if (!camera) throw std::runtime_error("missing main camera");
  const glm::vec3 c = camera->position();
  glm::vec3 f = camera->forward();
  f.y = 0;
  for (auto& ref : cars) {
    Car* car = ref.get();
    if (!car || !car->gameObject().activeInHierarchy()) continue;
    if (glm::dot(car->transform().position() - c, f) < 0) car->ReturnToPool();
  }
  size_t kept = 0;
  for (platform::Ref<Car>& ref : wrecks_) {
    Car* wreck = ref.get();
    if (!wreck || !wreck->Destroyed() || !wreck->gameObject().activeInHierarchy()) continue;
    if (glm::dot(wreck->transform().position() - c, f) < -kWreckLeavesWorldBehindCamera)
      wreck->LeavePhysicsWorld();
    else
      wrecks_[kept++] = std::move(ref);
  }
  wrecks_.resize(kept);
}

// Front to rear along the heading, from the distances the walk measured. The walk wrote
// them into last step's order, and from one step to the next only a few cars change places,
// so sorting by insertion moves little. A heading that turned far (or a crowd that came in
// at once) would make that slow: past a budget of moves the rest is sorted outright.
void CarController::OrderAlongDirection() {
  // Cars the walk did not reach (dropped, or listed after it) leave the order.
  size_t n = 0;
  for (Placed& entry : order_)
    if (entry.step == step_ && entry.car.get()) {
      entry.along = entry.next;
      order_[n++] = std::move(entry);
    }
  order_.resize(n);

  // Longest distance first; cars at equal distances keep last step's order.
  size_t budget = 8 * n + 64;
  for (size_t i = 1; i < n; ++i) {
    Placed item = std::move(order_[i]);
    size_t j = i;
    while (j > 0 && order_[j - 1].along < item.along && budget > 0) {
      order_[j] = std::move(order_[j - 1]);
      --j;
      --budget;
    }
    order_[j] = std::move(item);
    if (budget == 0) {
      std::sort(order_.begin(), order_.end(),
                [](const Placed& a, const Placed& b) { return a.along > b.along; });
      break;
    }
  }
  carsSortedAlongDir.clear();
  for (size_t i = 0; i < n; ++i) {
    Car* car = order_[i].car.get();
    car->sortedIndex = static_cast<int>(i);
    car->sortedInStep = step_;
    carsSortedAlongDir.emplace_back(order_[i].car);
  }
  pelotonLength = n == 0 ? 0 : std::abs(order_.back().along - order_.front().along);
}

void CarController::OnPhysicsStep() {
  const float dt = platform::Engine::Get().time().fixedDeltaTime;
  const float steering = inputController ? inputController->Input() : 0.0f;
  carsDirection += steering * carMaxAngularVelocity * dt;

  std::vector<float>& history = *carsDirectionHistory;
  if (!history.empty()) {
    std::move(history.begin() + 1, history.end(), history.begin());
    history.back() = carsDirection;
  }
  // The headings' sines shift with the history: only the newest is computed, unless
  // something else rewrote the history.
  if (headingsFrom_.size() == history.size() && !history.empty()) {
    std::move(headingsFrom_.begin() + 1, headingsFrom_.end(), headingsFrom_.begin());
    std::move(headings_.begin() + 1, headings_.end(), headings_.begin());
    headingsFrom_.back() = std::nanf("");
  } else {
    headingsFrom_.assign(history.size(), std::nanf(""));
    headings_.resize(history.size());
  }
  for (size_t k = 0; k < history.size(); ++k)
    if (!(headingsFrom_[k] == history[k])) {
      headingsFrom_[k] = history[k];
      headings_[k] = glm::vec2(std::sin(history[k]), std::cos(history[k]));
    }

  // Each car's place comes from last step's order; the walk measures where every car is
  // now, and the order for the next step is sorted from that after it. The cars are then
  // visited once a step instead of once to sort and once to drive.
  const uint64_t lastOrder = step_++;
  const size_t ordered = order_.size();
  const glm::vec3 direction(std::sin(carsDirection), 0, std::cos(carsDirection));
  Car::StepInput input;
  input.dt = dt;
  input.headings = &headings_;
  for (size_t k = cars.size(); k-- > 0;) {
    Car* car = cars[k].get();
    if (!car || car->Destroyed() || !car->isActiveAndEnabled()) {
      if (car) {
        car->running = false;
        car->listedInPeloton = false;
        if (car->Destroyed() && car->InPhysicsWorld()) wrecks_.emplace_back(car);
      }
      cars.erase(cars.begin() + static_cast<long>(k));
      continue;
    }
    car->targetVelocity = carTargetVelocity;
    car->antiSlipCoeff = antiSlipCoeff;
    if (car->directionHistory != carsDirectionHistory) car->directionHistory = carsDirectionHistory;
    input.position = car->transform().position();
    const float along = std::abs(glm::dot(input.position, direction));
    size_t place = static_cast<size_t>(car->sortedIndex);
    if (car->sortedInStep == lastOrder && place < ordered) {
      order_[place].next = along;
      order_[place].step = step_;
    } else {
      // Joined since the last order: placed behind the cars that were ahead of it then, and
      // those that joined in this walk and are ahead of it now.
      place = static_cast<size_t>(
          std::partition_point(order_.begin(), order_.begin() + static_cast<long>(ordered),
                               [&](const Placed& p) { return p.along > along; }) -
          order_.begin());
      for (size_t j = ordered; j < order_.size(); ++j) place += order_[j].next > along ? 1 : 0;
      order_.push_back({along, along, step_, platform::Ref<Car>(car)});
    }
    car->pelotonPosition = static_cast<float>(place) / static_cast<float>(cars.size());
    car->UpdateCar(input);
  }
  OrderAlongDirection();
  Tolvane::Helpers::FPSDisplay::AddOrReplaceValue("Peloton Len", pelotonLength, 0.1f);
}
