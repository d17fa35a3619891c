/*
 * Registers a click listener at creation that passes this component's `hideWhileOpen` to the
 * settings screen; `screen` is looked up at the click, not at creation.
 */
#include "settings/OpenSettingsButton.h"

#include "helpers/Require.h"
#include "platform/core/GameObject.h"
#include "platform/lumo/LumoButton.h"
#include "settings/SettingsScreen.h"

void OpenSettingsButton::OnCreate() {
  auto& button = Lookup::Require(gameObject().GetComponent<platform::LumoButton>(),
                                 "LumoButton on \"" + gameObject().name() + "\"");
  button.AddClickListener([self = platform::Ref<OpenSettingsButton>(this)] {
    OpenSettingsButton* live = self.get();
    // The listener holds only a reference, so a click after this component is gone does nothing.
    if (!live) return;
    Lookup::Require(live->screen.get(),
                    "screen of scene object \"" + live->gameObject().name() + "\"")
        .Open(live->hideWhileOpen);
  });
}
