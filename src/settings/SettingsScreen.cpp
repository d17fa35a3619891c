/*
 * Opens and closes the settings screen by switching its own object's active flag, which is also
 * the only record of being open. Open fills `hidden_` and Back empties it.
 */
#include "settings/SettingsScreen.h"

#include "helpers/Require.h"
#include "platform/core/GameObject.h"
#include "platform/lumo/LumoButton.h"

void SettingsScreen::Open(const std::vector<platform::Ref<platform::GameObject>>& covered) {
  // A second pass would clear `hidden_` and lose what Back has to show again.
  if (isOpen()) return;
  hidden_.clear();
  for (const auto& ref : covered) {
    platform::GameObject* object = ref.get();
    // Objects already inactive are not recorded: with A shown and B hidden, Back brings back only
    // A.
    if (!object || !object->activeSelf()) continue;
    object->SetActive(false);
    hidden_.push_back(ref);
  }
  gameObject().SetActive(true);
}

void SettingsScreen::Back() {
  if (!isOpen()) return;
  gameObject().SetActive(false);
  for (const auto& ref : hidden_)
    if (platform::GameObject* object = ref.get()) object->SetActive(true);
  hidden_.clear();
}

bool SettingsScreen::isOpen() const {
  return gameObject().activeSelf();
}

void SettingsScreen::OnCreate() {
  auto& back = Lookup::Require(backButton.get(),
                               "backButton of scene object \"" + gameObject().name() + "\"");
  back.AddClickListener([self = platform::Ref<SettingsScreen>(this)] {
    if (SettingsScreen* live = self.get()) live->Back();
  });
}
