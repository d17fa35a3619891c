#pragma once

#include "platform/core/Component.h"

namespace Tolvane::GUI {

// The title screen's Quit: its LumoButton ends the game as closing the window does (the
// store is closed, nothing is lost). A browser page has no program to end: there the button
// is not shown.
class QuitGameButton : public platform::Component {
 public:
  void OnCreate() override;
};

}  // namespace Tolvane::GUI
