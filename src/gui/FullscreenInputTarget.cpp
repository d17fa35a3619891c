#include "gui/FullscreenInputTarget.h"

#include "gui/RequireComponent.h"
#include "platform/core/Engine.h"
#include "platform/ui/AlphaGroup.h"

namespace Tolvane::Helpers {

platform::Ref<FullscreenInputTarget> FullscreenInputTarget::_instance;

bool FullscreenInputTarget::GetMouseButton(int) const {
  return isDown;
}

bool FullscreenInputTarget::GetMouseButtonDown(int) const {
  return isDown && isJustDown;
}

bool FullscreenInputTarget::GetMouseButtonUp(int) const {
  return isJustUp && !isDown;
}

void FullscreenInputTarget::OnPointerDown() {
  isDown = true;
  isJustDown = true;
}

void FullscreenInputTarget::OnPointerUp() {
  isDown = false;
  isJustDown = false;
  isJustUp = true;
}

void FullscreenInputTarget::OnCreate() {
  if (_instance && _instance != this) {
    platform::Engine::Get().Destroy(gameObject());
  } else {
    _instance = this;
  }
  // Invisible, yet still in the way of presses that nothing in front of it takes.
  GUI::RequireComponent<platform::AlphaGroup>(*this, "AlphaGroup").alpha = 0.0f;
  trigger = GUI::RequireComponent<platform::PointerEvents>(*this, "PointerEvents");
  // The entries outlive this component if only it is destroyed; they check first.
  platform::Ref<FullscreenInputTarget> self(this);
  trigger->AddPointerDown([self] {
    if (self) self->OnPointerDown();
  });
  trigger->AddPointerUp([self] {
    if (self) self->OnPointerUp();
  });
}

void FullscreenInputTarget::OnLateFrame() {
  isJustDown = false;
  isJustUp = false;
}

}  // namespace Tolvane::Helpers
