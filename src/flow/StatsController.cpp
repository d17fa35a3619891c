/*
 * Keeps three running totals for a level by handling three bus messages, with additions going
 * through one clamped helper, so a total that reaches an int32_t limit stays there.
 */
#include "flow/StatsController.h"

#include <limits>

namespace {

// Counts stop at the ends of their range instead of wrapping round into nonsense.
int32_t SaturatingAdd(int32_t a, int64_t b) {
  // Widening first makes the overflow visible: 2147483647 + 1 becomes 2147483648 here and is cut
  // back to 2147483647 below.
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

}  // namespace

void StatsController::OnStart() {
  mediator->Subscribe<GameMessages::MoneyPickedUp>({this, &StatsController::OnMoneyPickedUp});
  mediator->Subscribe<GameMessages::CarsSpawned>({this, &StatsController::OnCarsSpawned});
  mediator->Subscribe<GameMessages::CarDestroyed>({this, &StatsController::OnCarDestroyed});
}

void StatsController::OnMoneyPickedUp(const GameMessages::MoneyPickedUp& message) {
  money = SaturatingAdd(money, message.amount);
}

void StatsController::OnCarsSpawned(const GameMessages::CarsSpawned& message) {
  // One message can carry several cars, so a message with 5 cars adds 5, not 1.
  carsSpawned = SaturatingAdd(carsSpawned, static_cast<int64_t>(message.cars.size()));
}

void StatsController::OnCarDestroyed(const GameMessages::CarDestroyed&) {
  carsDestroyed = SaturatingAdd(carsDestroyed, 1);
}
