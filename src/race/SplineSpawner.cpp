/*
 * Has the engine destroy the component's own object when it starts.
 */
#include "race/SplineSpawner.h"

#include "platform/core/Engine.h"

void SplineSpawner::OnStart() {
  platform::Engine::Get().Destroy(gameObject());
}
