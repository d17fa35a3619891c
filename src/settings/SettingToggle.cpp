/*
 * Maps a ToggledSetting to one bool of Settings, so reading and flipping share a single switch. A
 * click flips the value through GameSettings and then rewrites the label; enabling and each frame
 * rewrite it too, from the current settings rather than from a value kept here.
 */
#include "settings/SettingToggle.h"

#include <stdexcept>
#include <string>

#include "helpers/Require.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/lumo/LumoButton.h"
#include "platform/lumo/LumoLabel.h"
#include "settings/GameSettings.h"

namespace {

bool& Field(Settings& settings, ToggledSetting setting) {
  switch (setting) {
    case ToggledSetting::FULLSCREEN:
      return settings.fullscreen;
    case ToggledSetting::MUTED:
      return settings.muted;
    case ToggledSetting::VIBRATION:
      return settings.vibration;
  }
  // Reached by a number that names no enumerator, as a cast can make; a reference must be
  // returned, so there is no default to fall back on.
  throw std::invalid_argument("not a toggled setting: " +
                              std::to_string(static_cast<int>(setting)));
}

}  // namespace

bool SettingToggle::Read(ToggledSetting setting) {
  Settings settings = GameSettings::Of(platform::Engine::Get()).current();
  return Field(settings, setting);
}

void SettingToggle::Flip() const {
  GameSettings& settings = GameSettings::Of(platform::Engine::Get());
  // The flip is made on a copy and handed to Change whole, so the other settings go along as they
  // were.
  Settings changed = settings.current();
  bool& value = Field(changed, setting);
  value = !value;
  settings.Change(changed);
}

void SettingToggle::OnCreate() {
  auto& button = Lookup::Require(gameObject().GetComponent<platform::LumoButton>(),
                                 "LumoButton on \"" + gameObject().name() + "\"");
  button.AddClickListener([self = platform::Ref<SettingToggle>(this)] {
    if (SettingToggle* live = self.get()) {
      live->Flip();
      // Shows the new value at once instead of at the next OnFrame.
      live->ShowValue();
    }
  });
}

void SettingToggle::OnEnable() {
  Lookup::Require(gameObject().GetComponent<platform::LumoLabel>(),
                  "LumoLabel on \"" + gameObject().name() + "\"");
  ShowValue();
}

void SettingToggle::OnFrame() {
  ShowValue();
}

void SettingToggle::ShowValue() {
  // A missing label is reported once, when the screen is shown, not every frame.
  auto* label = gameObject().GetComponent<platform::LumoLabel>();
  if (!label) return;
  label->text = caption + (Read(setting) ? ": On" : ": Off");
}
