/*
 * Makes a click on the object's button request an engine quit, or hides the whole object where the
 * host paces the frames.
 */
#include "gui/QuitGameButton.h"

#include "helpers/Require.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/host/Host.h"
#include "platform/lumo/LumoButton.h"

namespace Tolvane::GUI {

void QuitGameButton::OnCreate() {
  if (platform::host::PacesFrames()) {  // a browser's page: nothing to quit
    gameObject().SetActive(false);
    return;
  }
  // Looked up after the early return, so a hidden button needs no LumoButton.
  auto& button = Lookup::Require(gameObject().GetComponent<platform::LumoButton>(),
                                 "LumoButton on \"" + gameObject().name() + "\"");
  button.AddClickListener([] { platform::Engine::Get().RequestQuit(); });
}

}  // namespace Tolvane::GUI
