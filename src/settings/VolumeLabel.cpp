/*
 * Writes the current effects volume to the label on enabling and on each frame, so a change made
 * elsewhere appears without any notification.
 */
#include "settings/VolumeLabel.h"

#include <cmath>

#include "helpers/Require.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/lumo/LumoLabel.h"
#include "settings/GameSettings.h"

void VolumeLabel::OnEnable() {
  Lookup::Require(gameObject().GetComponent<platform::LumoLabel>(),
                  "LumoLabel on \"" + gameObject().name() + "\"");
  ShowValue();
}

void VolumeLabel::OnFrame() {
  ShowValue();
}

void VolumeLabel::ShowValue() {
  // A missing label is reported once, when the screen is shown, not every frame.
  auto* label = gameObject().GetComponent<platform::LumoLabel>();
  if (!label) return;
  const float volume = GameSettings::Of(platform::Engine::Get()).current().effectsVolume;
  // Rounds to the nearest whole percent: 0.756 becomes 75.6 and reads "76%", where a plain cast
  // would give 75.
  label->text = caption + ": " + std::to_string(std::lround(volume * 100.0f)) + "%";
}
