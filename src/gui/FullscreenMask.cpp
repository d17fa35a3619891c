#include "gui/FullscreenMask.h"

#include "gui/RequireComponent.h"
#include "helpers/SceneTools.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/AlphaGroup.h"

namespace Tolvane::GUI {

void FullscreenMask::Apply(const std::function<void(FullscreenMask&)>& action) {
  if (FullscreenMask* mask = SceneTools::FindWithComponent<FullscreenMask>("Mask")) action(*mask);
}

platform::TweenPtr FullscreenMask::FadeTo(float value, float duration) {
  platform::Ref<platform::AlphaGroup> group =
      RequireComponent<platform::AlphaGroup>(*this, "AlphaGroup");
  platform::TweenPtr tween = platform::Tweens::Alpha(
      [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, value, duration);
  // A mask destroyed mid-fade takes its fade with it.
  tween->SetTarget(*group);
  return tween;
}

void FullscreenMask::OnCreate() {
  MediatorKinetra::OnCreate();
  mediator->Subscribe<Message_FadeMaskTo>({this, &FullscreenMask::OnFadeMaskTo});
}

void FullscreenMask::OnDestroy() {
  // The bus may outlive this mask (a screen destroyed on its own); a subscription left behind
  // would call into freed memory.
  if (mediator) mediator->Unsubscribe<Message_FadeMaskTo>({this, &FullscreenMask::OnFadeMaskTo});
}

void FullscreenMask::OnFadeMaskTo(const Message_FadeMaskTo& message) {
  FadeTo(message.targetValue, FadeDurationFor(message, defaultDuration));
}

}  // namespace Tolvane::GUI
