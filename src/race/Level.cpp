#include "race/Level.h"

#include "platform/core/Engine.h"
#include "presentation/EasyEffects.h"
#include "presentation/GameEffectsController.h"
#include "race/CarSpawnController.h"

void Level::OnStart() {
  if (carsPerPool > 0) ReserveCarsInPools(carsPerPool);
  // A scene that plays no effects (the race sandbox's) has nothing to fill.
  const char* effectsObject = GameEffectsController::kEffectsObject;
  if (copiesPerEffect > 0 && platform::Engine::Get().scenes().FindObject(effectsObject))
    Tolvane::EasyEffects::FindInstance(effectsObject).Reserve(copiesPerEffect);
}
