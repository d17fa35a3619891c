#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/lumo/LumoButton.h"

namespace Tolvane::Helpers {

// The widget-toolkit twin of FullscreenInputTarget: it takes over the press and release
// handlers of the widget event component on its object. The screens poll
// `instance()->GetMouseButtonDown(0)` to react to a tap anywhere no other control took.
class LumoFullscreenInputTarget : public platform::Component {
 public:
  // The registered target; null when none is, or its object was destroyed.
  static LumoFullscreenInputTarget* instance() { return _instance.get(); }

  // `index` names a pointer button and is not looked at: there is one pointer.
  bool GetMouseButton(int index = 0) const;
  bool GetMouseButtonDown(int index = 0) const;
  bool GetMouseButtonUp(int index = 0) const;

  void OnPointerDown();
  void OnPointerUp();

  void OnCreate() override;
  void OnLateFrame() override;

  platform::Ref<platform::LumoButton> button;  // kept for the scenes; nothing reads it
  bool isDown = false;
  bool isJustDown = false;
  bool isJustUp = false;

 private:
  static platform::Ref<LumoFullscreenInputTarget> _instance;
};

}  // namespace Tolvane::Helpers
