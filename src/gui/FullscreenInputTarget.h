#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"

namespace Tolvane::Helpers {

// An invisible engine-UI element covering the screen that turns presses on it into
// per-frame flags, polled like a mouse button. Presses taken by controls in front of it
// never reach it. One per scene: a second one removes its own object.
//
// Presses are delivered before the per-frame steps and the late step clears the edge
// flags, so GetMouseButtonDown is true during exactly the per-frame steps of the frame the
// press arrived in.
class FullscreenInputTarget : public platform::Component {
 public:
  // The registered target; null when none is, or its object was destroyed.
  static FullscreenInputTarget* instance() { return _instance.get(); }

  // `index` names a pointer button and is not looked at: there is one pointer.
  bool GetMouseButton(int index = 0) const;
  bool GetMouseButtonDown(int index = 0) const;
  bool GetMouseButtonUp(int index = 0) const;

  void OnPointerDown();
  void OnPointerUp();

  void OnCreate() override;
  void OnLateFrame() override;

  platform::Ref<platform::Button> button;  // kept for the scenes; nothing reads it
  platform::Ref<platform::PointerEvents> trigger;
  bool isDown = false;
  bool isJustDown = false;
  bool isJustUp = false;

 private:
  static platform::Ref<FullscreenInputTarget> _instance;
};

}  // namespace Tolvane::Helpers
