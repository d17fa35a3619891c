/*
 * Makes the settings components and the ToggledSetting values known to the platform's registry,
 * tying each content name to the member it fills. Content refers to the strings, so a member can
 * be renamed freely while a changed string breaks the content that uses it.
 */
#include "settings/SettingsRegistration.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/lumo/LumoButton.h"
#include "settings/OpenSettingsButton.h"
#include "settings/SettingToggle.h"
#include "settings/SettingsScreen.h"
#include "settings/VolumeLabel.h"
#include "settings/VolumeStepButton.h"

void RegisterSettingsComponents() {
  using platform::RegisterComponent;
  platform::RegisterEnum<ToggledSetting>(
      {{"FULLSCREEN", static_cast<int>(ToggledSetting::FULLSCREEN)},
       {"MUTED", static_cast<int>(ToggledSetting::MUTED)},
       {"VIBRATION", static_cast<int>(ToggledSetting::VIBRATION)}});
  RegisterComponent<SettingsScreen>("SettingsScreen")
      .Field("backButton", &SettingsScreen::backButton);
  RegisterComponent<OpenSettingsButton>("OpenSettingsButton")
      .Field("screen", &OpenSettingsButton::screen)
      .Field("hideWhileOpen", &OpenSettingsButton::hideWhileOpen);
  RegisterComponent<SettingToggle>("SettingToggle")
      .Field("setting", &SettingToggle::setting)
      .Field("caption", &SettingToggle::caption);
  // The step is signed: a negative one lowers the volume, and -1 or 1 crosses its whole range in
  // one click.
  RegisterComponent<VolumeStepButton>("VolumeStepButton")
      .Field("step", &VolumeStepButton::step, -1, 1);
  RegisterComponent<VolumeLabel>("VolumeLabel").Field("caption", &VolumeLabel::caption);
}
