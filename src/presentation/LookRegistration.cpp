#include "presentation/LookRegistration.h"

#include "platform/content/ComponentRegistry.h"
#include "presentation/CameraSmoothing.h"
#include "presentation/FogSettings.h"
#include "presentation/SpawnBounce.h"

void RegisterLookComponents() {
  constexpr double kFarthest = 1e5;  // far beyond any track, well inside a float
  platform::RegisterComponent<FogSettings>("FogSettings")
      .Field("startDistance", &FogSettings::startDistance, 0, kFarthest)
      .Field("endDistance", &FogSettings::endDistance, 0, kFarthest);
  platform::RegisterComponent<SpawnBounce>("SpawnBounce")
      .Field("fromScale", &SpawnBounce::fromScale, 0, 1)
      .Field("duration", &SpawnBounce::duration, 0, 10);
  // Its steps put the camera back where the last step left it, so they come before the
  // steps of whatever moves the camera (execution order 0 by default).
  platform::RegisterComponent<CameraSmoothing>("CameraSmoothing").Order(-100);
}
