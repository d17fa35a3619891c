#include "gui/LumoFullscreenInputTarget.h"

#include "gui/RequireComponent.h"
#include "platform/core/Engine.h"
#include "platform/lumo/LumoEvents.h"

namespace Tolvane::Helpers {

platform::Ref<LumoFullscreenInputTarget> LumoFullscreenInputTarget::_instance;

bool LumoFullscreenInputTarget::GetMouseButton(int) const {
  return isDown;
}

bool LumoFullscreenInputTarget::GetMouseButtonDown(int) const {
  return isDown && isJustDown;
}

bool LumoFullscreenInputTarget::GetMouseButtonUp(int) const {
  return isJustUp && !isDown;
}

void LumoFullscreenInputTarget::OnPointerDown() {
  isDown = true;
  isJustDown = true;
}

void LumoFullscreenInputTarget::OnPointerUp() {
  isDown = false;
  isJustDown = false;
  isJustUp = true;
}

void LumoFullscreenInputTarget::OnCreate() {
  if (_instance && _instance != this) {
    platform::Engine::Get().Destroy(gameObject());
  } else {
    _instance = this;
  }
  auto& events = GUI::RequireComponent<platform::LumoEvents>(*this, "LumoEvents");
  // Exactly these handlers: whatever the scene put there would fire on every tap.
  // The handlers outlive this component if only it is destroyed; they check first.
  platform::Ref<LumoFullscreenInputTarget> self(this);
  events.onPress = {[self] {
    if (self) self->OnPointerDown();
  }};
  events.onRelease = {[self] {
    if (self) self->OnPointerUp();
  }};
}

void LumoFullscreenInputTarget::OnLateFrame() {
  isJustDown = false;
  isJustUp = false;
}

}  // namespace Tolvane::Helpers
