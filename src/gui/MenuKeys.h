#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/core/EngineService.h"
#include "platform/core/Object.h"
#include "platform/input/ScreenRect.h"

namespace platform {
class GameObject;
}

namespace Tolvane::GUI {

// The menus by keyboard and gamepad. The arrow keys (the d-pad) move a focus between the
// buttons on screen, to the nearest one in that direction; the scene's "UI/FocusRing" widget
// (anchored to the screen) is laid over the focused button to show it. Enter or Space (A) presses
// it; with none focused they tap the screen, which starts the race on the title and waiting
// screens. Escape (B) takes the focus away, then presses the screen's way back (a button named
// "BackButton", else an end screen's "MenuButton"). Left and Right move a focus only once there is
// one: without, they steer.
class MenuKeys : public platform::EngineService {
 public:
  // The engine's menu keys, added the first time they are asked for.
  static MenuKeys& Of(platform::Engine& engine);

  void OnInput(platform::Engine& engine) override;

  // The focused button's object; null when nothing has the focus.
  platform::GameObject* focused() const { return focused_.get(); }

 private:
  void ShowRing(platform::Engine& engine, const platform::ScreenRect* over);

  platform::Ref<platform::GameObject> focused_;
  platform::Ref<platform::GameObject> ring_;  // "UI/FocusRing", once found
  bool releaseTap_ = false;                   // the tap pressed last frame is let go this frame
};

}  // namespace Tolvane::GUI
