#include "flow/StatsRegistration.h"

#include "flow/StatsController.h"
#include "platform/content/ComponentRegistry.h"

namespace {

// Counters a level starts from: room to count up without overflowing the int.
constexpr double kMaxCount = 1e9;

}  // namespace

void RegisterFlowStats() {
  platform::RegisterComponent<StatsController>("StatsController")
      .Field("carsSpawned", &StatsController::carsSpawned, 0, kMaxCount)
      .Field("carsDestroyed", &StatsController::carsDestroyed, 0, kMaxCount)
      .Field("money", &StatsController::money, 0, kMaxCount);
}
