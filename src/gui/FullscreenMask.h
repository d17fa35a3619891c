#pragma once

#include <functional>

#include "gui/Message_FadeMaskTo.h"
#include "messaging/MediatorKinetra.h"
#include "platform/tween/Tween.h"

namespace Tolvane::GUI {

// A screen-covering layer of the engine UI whose opacity (the alpha group on its object) is
// faded to hide scene changes: fading in covers the screen, fading out uncovers it. It
// answers every Message_FadeMaskTo on the bus; screens also reach it through Apply.
class FullscreenMask : public MediatorKinetra {
 public:
  // Calls `action` with the mask on the active scene object named "Mask"; does nothing when
  // there is no such object or it carries no FullscreenMask.
  static void Apply(const std::function<void(FullscreenMask&)>& action);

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
