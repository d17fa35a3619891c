#include "race/Level.h"

#include "presentation/EasyEffects.h"
#include "presentation/GameEffectsController.h"
#include "race/CarSpawnController.h"

void Level::OnStart() {
  if (carsPerPool > 0) ReserveCarsInPools(carsPerPool);
  if (copiesPerEffect > 0)
    Tolvane::EasyEffects::FindInstance(GameEffectsController::kEffectsObject)
        .Reserve(copiesPerEffect);
}
