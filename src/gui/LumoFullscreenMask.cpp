#include "gui/LumoFullscreenMask.h"

#include "gui/RequireComponent.h"
#include "helpers/SceneTools.h"
#include "platform/lumo/LumoPanel.h"
#include "platform/tween/Tweens.h"

namespace Tolvane::GUI {

void LumoFullscreenMask::Apply(const std::function<void(LumoFullscreenMask&)>& action,
                               const std::string& objectName) {
  if (auto* mask = SceneTools::FindWithComponent<LumoFullscreenMask>(objectName)) action(*mask);
}

platform::TweenPtr LumoFullscreenMask::FadeTo(float value, float duration) {
  platform::Ref<platform::LumoPanel> panel =
      RequireComponent<platform::LumoPanel>(*this, "LumoPanel");
  platform::TweenPtr tween = platform::Tweens::Alpha(
      [panel] { return panel->alpha; }, [panel](float a) { panel->alpha = a; }, value, duration);
  // A mask destroyed mid-fade takes its fade with it.
  tween->SetTarget(*panel);
  return tween;
}

void LumoFullscreenMask::OnCreate() {
  MediatorKinetra::OnCreate();
  mediator->Subscribe<Message_FadeMaskTo>({this, &LumoFullscreenMask::OnFadeMaskTo});
}

void LumoFullscreenMask::OnDestroy() {
  // The bus may outlive this mask (a screen destroyed on its own); a subscription left behind
  // would call into freed memory.
  if (mediator) {
    mediator->Unsubscribe<Message_FadeMaskTo>({this, &LumoFullscreenMask::OnFadeMaskTo});
  }
}

void LumoFullscreenMask::OnFadeMaskTo(const Message_FadeMaskTo& message) {
  FadeTo(message.targetValue, FadeDurationFor(message, defaultDuration));
}

}  // namespace Tolvane::GUI
