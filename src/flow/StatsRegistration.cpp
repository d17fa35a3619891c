#include "flow/StatsRegistration.h"

#include "flow/StatsController.h"
#include "platform/content/ComponentRegistry.h"

void RegisterFlowStats() {
  platform::RegisterComponent<StatsController>("StatsController")
      .Field("carsSpawned", &StatsController::carsSpawned)
      .Field("carsDestroyed", &StatsController::carsDestroyed)
      .Field("money", &StatsController::money);
}
