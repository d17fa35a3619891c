#pragma once

#include <functional>
#include <string>

#include "gui/Message_FadeMaskTo.h"
#include "messaging/MediatorKinetra.h"
#include "platform/tween/Tween.h"

namespace Tolvane::GUI {

// The widget-toolkit twin of FullscreenMask: the opacity is the alpha of the panel on its
// object, read and written through the panel on every tween step. The screens' mask sits on
// the scene object "FullscreenMaskRoot".
class LumoFullscreenMask : public MediatorKinetra {
 public:
  // Calls `action` with the mask on the active scene object named `objectName`; does nothing
  // when there is no such object or it carries no LumoFullscreenMask.
  static void Apply(const std::function<void(LumoFullscreenMask&)>& action,
                    const std::string& objectName);

  // Starts a fade from the current opacity; a fade already running is left to run as well.
  platform::TweenPtr FadeTo(float value, float duration);
  platform::TweenPtr FadeTo(float value) { return FadeTo(value, defaultDuration); }
  platform::TweenPtr FadeIn(float duration) { return FadeTo(1.0f, duration); }
  platform::TweenPtr FadeIn() { return FadeTo(1.0f); }
  platform::TweenPtr FadeOut(float duration) { return FadeTo(0.0f, duration); }
  platform::TweenPtr FadeOut() { return FadeTo(0.0f); }

  void OnCreate() override;
  void OnDestroy() override;

  float defaultDuration = 0.5f;

 private:
  void OnFadeMaskTo(const Message_FadeMaskTo& message);
};

}  // namespace Tolvane::GUI
