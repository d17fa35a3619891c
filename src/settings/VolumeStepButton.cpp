/*
 * Changes the effects volume by a signed `step` on each click, passing a changed copy of the
 * settings to GameSettings.
 */
#include "settings/VolumeStepButton.h"

#include <algorithm>
#include <cmath>

#include "helpers/Require.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/lumo/LumoButton.h"
#include "settings/GameSettings.h"

void VolumeStepButton::OnCreate() {
  auto& button = Lookup::Require(gameObject().GetComponent<platform::LumoButton>(),
                                 "LumoButton on \"" + gameObject().name() + "\"");
  button.AddClickListener([self = platform::Ref<VolumeStepButton>(this)] {
    if (VolumeStepButton* live = self.get()) live->Step();
  });
}

void VolumeStepButton::Step() const {
  GameSettings& settings = GameSettings::Of(platform::Engine::Get());
  Settings changed = settings.current();
  // Rounding also pulls an uneven volume onto hundredths: 0.754 plus 0.1 gives 0.85. From 0.95 the
  // sum is 1.05, which the clamp below cuts to 1.
  const float stepped = std::round((changed.effectsVolume + step) * 100.0f) / 100.0f;
  changed.effectsVolume = std::clamp(stepped, 0.0f, 1.0f);
  settings.Change(changed);
}
