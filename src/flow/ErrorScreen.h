#pragma once

#include <cstddef>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/lumo/LumoButton.h"
#include "platform/lumo/LumoLabel.h"

// What the player sees when a level cannot start (a broken level, progress the store should
// not hold): the reason, and a button back to the title. Shown by the gameplay controller
// when the player asks for the race; its blocker keeps taps from reaching the touch target.
class ErrorScreen : public platform::Component {
 public:
  platform::Ref<platform::LumoLabel> message;
  platform::Ref<platform::LumoButton> menuButton;

  // Characters per line of the message (labels break lines only at '\n').
  static constexpr size_t kLineChars = 40;
  // `text` with a line break before each word that would take a line past `lineChars`; a
  // longer word keeps a line of its own.
  static std::string WrapWords(const std::string& text, size_t lineChars);

  // Shows the screen with `reason` on its message label.
  void Show(const std::string& reason);
  // Back to the title: the entry scene reloads into MAIN_MENU.
  void ToMainMenu();

  void OnCreate() override;
};
