#include "gui/GuiRegistration.h"

#include "gui/FullscreenInputTarget.h"
#include "gui/FullscreenMask.h"
#include "gui/LumoFullscreenInputTarget.h"
#include "gui/LumoFullscreenMask.h"
#include "gui/PanelAutoStack.h"
#include "gui/SwitchToState.h"
#include "gui/SwitchToStateMasked.h"
#include "platform/content/ComponentRegistry.h"

void RegisterGuiComponents() {
  using namespace Tolvane::GUI;
  using Tolvane::GUI::ButtonCallbacks::SwitchToState;
  using Tolvane::GUI::ButtonCallbacks::SwitchToStateMasked;
  using Tolvane::Helpers::FullscreenInputTarget;
  using Tolvane::Helpers::LumoFullscreenInputTarget;

  platform::RegisterComponent<FullscreenMask>("FullscreenMask")
      .Field("defaultDuration", &FullscreenMask::defaultDuration);
  platform::RegisterComponent<LumoFullscreenMask>("LumoFullscreenMask")
      .Field("defaultDuration", &LumoFullscreenMask::defaultDuration);
  platform::RegisterComponent<SwitchToState>("SwitchToState")
      .Field("targetState", &SwitchToState::targetState);
  platform::RegisterComponent<SwitchToStateMasked>("SwitchToStateMasked")
      .Field("targetState", &SwitchToStateMasked::targetState)
      .Field("duration", &SwitchToStateMasked::duration)
      .Field("delay", &SwitchToStateMasked::delay);
  platform::RegisterComponent<FullscreenInputTarget>("FullscreenInputTarget")
      .Field("button", &FullscreenInputTarget::button)
      .Field("trigger", &FullscreenInputTarget::trigger)
      .Field("isDown", &FullscreenInputTarget::isDown)
      .Field("isJustDown", &FullscreenInputTarget::isJustDown)
      .Field("isJustUp", &FullscreenInputTarget::isJustUp);
  platform::RegisterComponent<LumoFullscreenInputTarget>("LumoFullscreenInputTarget")
      .Field("button", &LumoFullscreenInputTarget::button)
      .Field("isDown", &LumoFullscreenInputTarget::isDown)
      .Field("isJustDown", &LumoFullscreenInputTarget::isJustDown)
      .Field("isJustUp", &LumoFullscreenInputTarget::isJustUp);
  platform::RegisterComponent<PanelAutoStack>("PanelAutoStack")
      .Field("restackOnStart", &PanelAutoStack::restackOnStart)
      .Field("startFromWhenNoWidget", &PanelAutoStack::startFromWhenNoWidget)
      .Field("increment", &PanelAutoStack::increment);
}
