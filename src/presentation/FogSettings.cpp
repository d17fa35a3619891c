/*
 * While enabled, writes its two distances into the engine's shared render settings and turns fog
 * on; disabling clears only the flag.
 */
#include "presentation/FogSettings.h"

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/RenderSettings.h"

void FogSettings::OnEnable() {
  // Negated so that a NaN distance is refused too, as are equal distances.
  if (!(endDistance > startDistance)) {
    throw std::invalid_argument("FogSettings: endDistance " + std::to_string(endDistance) +
                                " must be beyond startDistance " + std::to_string(startDistance));
  }
  auto& settings = platform::RenderSettings::Of(platform::Engine::Get());
  settings.fog = true;
  settings.fogStartDistance = startDistance;
  settings.fogEndDistance = endDistance;
}

void FogSettings::OnDisable() {
  platform::RenderSettings::Of(platform::Engine::Get()).fog = false;
}
