/*
 * Requires the button when the component is created but looks the screen up only on a click.
 */
#include "settings/OpenSettingsButton.h"

#include "flow/FlowLookup.h"
#include "platform/core/GameObject.h"
#include "platform/lumo/LumoButton.h"
#include "settings/SettingsScreen.h"

void OpenSettingsButton::OnCreate() {
  auto& button = FlowLookup::Require(gameObject().GetComponent<platform::LumoButton>(),
                                     "LumoButton on \"" + gameObject().name() + "\"");
  // The listener holds a Ref, so a click after the component is gone does nothing.
  button.AddClickListener([self = platform::Ref<OpenSettingsButton>(this)] {
    OpenSettingsButton* live = self.get();
    if (!live) return;
    FlowLookup::Require(live->screen.get(),
                        "screen of scene object \"" + live->gameObject().name() + "\"")
        .Open(live->hideWhileOpen);
  });
}
