/*
 * Forwards a click on the object's button to the end screen's ToMainMenu.
 */
#include "flow/ToMainMenuButton.h"

#include "flow/FlowLookup.h"
#include "flow/GameEndController.h"
#include "platform/core/GameObject.h"
#include "platform/lumo/LumoButton.h"

void ToMainMenuButton::OnCreate() {
  auto& button = FlowLookup::Require(gameObject().GetComponent<platform::LumoButton>(),
                                     "LumoButton on \"" + gameObject().name() + "\"");
  // The listener holds a Ref, so a click after this component is gone does nothing; gameEnd is
  // looked up at click time, not here.
  button.AddClickListener([self = platform::Ref<ToMainMenuButton>(this)] {
    if (ToMainMenuButton* live = self.get())
      FlowLookup::Require(live->gameEnd.get(), "gameEnd on \"" + live->gameObject().name() + "\"")
          .ToMainMenu();
  });
}
