#include "gui/SwitchToStateMasked.h"

#include <stdexcept>
#include <string>

#include "gui/Message_FadeMaskTo.h"
#include "gui/RequireComponent.h"
#include "gui/SwitchToState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"

namespace Tolvane::GUI::ButtonCallbacks {
namespace {

// The pause between the start of covering and the start of uncovering, beyond the fade's
// own length, so the mask is fully opaque for a moment.
constexpr float kUncoverPause = 0.05f;

Message_FadeMaskTo FadeMessage(float targetValue, float duration) {
  Message_FadeMaskTo message;
  message.targetValue = targetValue;
  message.duration = duration;
  return message;
}

}  // namespace

void SwitchToStateMasked::Execute() {
  if (!mediator) {
    throw std::runtime_error("missing scene object \"Mediator\" for SwitchToStateMasked on \"" +
                             gameObject().name() + "\"");
  }
  mediator->Post(FadeMessage(1.0f, duration));
  // The uncovering belongs to the bus, not to this button: a screen that goes away in the
  // switch still gets its mask lifted.
  platform::Ref<Mediator> bus = mediator;
  const float fadeDuration = duration;
  platform::Tweens::Sequence()
      ->AppendInterval(fadeDuration + kUncoverPause)
      .AppendCallback([bus, fadeDuration] {
        if (bus) bus->Post(FadeMessage(0.0f, fadeDuration));
      });
  RequestStateSwitch(targetState);
}

void SwitchToStateMasked::OnStart() {
  auto& button = RequireComponent<platform::Button>(*this, "Button");
  platform::Ref<SwitchToStateMasked> self(this);
  button.AddClickListener([self] {
    if (self) self->OnClick();  // removed from a button that stays: nothing to do
  });
}

void SwitchToStateMasked::OnClick() {
  platform::Ref<SwitchToStateMasked> self(this);
  platform::TweenPtr wait = platform::Tweens::Sequence();
  wait->AppendInterval(delay).AppendCallback([self] { self->Execute(); });
  // A button destroyed during its delay does not switch.
  wait->SetTarget(*this);
}

}  // namespace Tolvane::GUI::ButtonCallbacks
