/*
 * Hooks the click at creation, when the LumoButton must already be present. `gameEnd` is looked up
 * only at the click, so a missing one shows up then.
 */
#include "flow/ToMainMenuButton.h"

#include "flow/GameEndController.h"
#include "helpers/Require.h"
#include "platform/core/GameObject.h"
#include "platform/lumo/LumoButton.h"

void ToMainMenuButton::OnCreate() {
  auto& button = Lookup::Require(gameObject().GetComponent<platform::LumoButton>(),
                                 "LumoButton on \"" + gameObject().name() + "\"");
  button.AddClickListener([self = platform::Ref<ToMainMenuButton>(this)] {
    if (ToMainMenuButton* live = self.get())
      Lookup::Require(live->gameEnd.get(), "gameEnd on \"" + live->gameObject().name() + "\"")
          .ToMainMenu();
  });
}
