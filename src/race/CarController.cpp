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
  Car& car = spawner->InstantiateRandomCar();
  for (auto& listed : cars)
    if (listed) listed->listedInPeloton = false;
  cars.clear();
  cars.emplace_back(car);
  car.listedInPeloton = true;

  platform::GameObject* level = platform::Engine::Get().scenes().FindObject("Level");
  platform::Transform* track = level ? level->transform().Find("Track") : nullptr;
  if (!track) throw std::runtime_error("missing scene object \"Level/Track\"");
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
}

// Front to rear along the heading, starting from last step's order: from one step to the
// next only a few cars change places, so sorting by insertion moves little. A heading that
// turned far (or a crowd that came in at once) would make that slow: past a budget of moves
// the rest is sorted outright.
void CarController::SortAlongDirection(const glm::vec3& direction) {
  ++step_;
  sortScratch_.clear();
  auto add = [&](Car* car) {
    if (!car || car->Destroyed() || !car->listedInPeloton || car->sortedInStep == step_) return;
    car->sortedInStep = step_;
    car->stepPosition = car->transform().position();
    sortScratch_.emplace_back(std::abs(glm::dot(car->stepPosition, direction)), car);
  };
  for (const platform::Ref<Car>& ref : carsSortedAlongDir) add(ref.get());
  for (const platform::Ref<Car>& ref : cars) add(ref.get());  // the ones that joined since

  // Longest projection first; cars of equal length keep last step's order.
  const size_t n = sortScratch_.size();
  size_t budget = 8 * n + 64;
  for (size_t i = 1; i < n; ++i) {
    const auto item = sortScratch_[i];
    size_t j = i;
    while (j > 0 && sortScratch_[j - 1].first < item.first && budget > 0) {
      sortScratch_[j] = sortScratch_[j - 1];
      --j;
      --budget;
    }
    sortScratch_[j] = item;
    if (budget == 0) {
      std::sort(sortScratch_.begin(), sortScratch_.end(),
                [](const auto& a, const auto& b) { return a.first > b.first; });
      break;
    }
  }
  carsSortedAlongDir.clear();
  for (size_t i = 0; i < n; ++i) {
    sortScratch_[i].second->sortedIndex = static_cast<int>(i);
    carsSortedAlongDir.emplace_back(sortScratch_[i].second);
  }
  pelotonLength = n == 0 ? 0 : std::abs(sortScratch_.back().first - sortScratch_.front().first);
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

  SortAlongDirection(glm::vec3(std::sin(carsDirection), 0, std::cos(carsDirection)));
  Tolvane::Helpers::FPSDisplay::AddOrReplaceValue("Peloton Len", pelotonLength, 0.1f);

  Car::StepInput input;
  input.dt = dt;
  input.headings = &headings_;
  for (size_t k = cars.size(); k-- > 0;) {
    Car* car = cars[k].get();
    if (!car || car->Destroyed() || !car->gameObject().activeInHierarchy()) {
      if (car) {
        car->running = false;
        car->listedInPeloton = false;
      }
      cars.erase(cars.begin() + static_cast<long>(k));
      continue;
    }
    car->targetVelocity = carTargetVelocity;
    car->antiSlipCoeff = antiSlipCoeff;
    if (car->directionHistory != carsDirectionHistory) car->directionHistory = carsDirectionHistory;
    car->pelotonPosition = static_cast<float>(car->sortedIndex) / static_cast<float>(cars.size());
    // A car listed since the sort (a hook of an earlier car's step spawned it) reads its own.
    input.position = car->sortedInStep == step_ ? car->stepPosition : car->transform().position();
    car->UpdateCar(input);
  }
}
