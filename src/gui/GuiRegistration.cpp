#include "gui/GuiRegistration.h"

#include "gui/FullscreenInputTarget.h"
#include "gui/FullscreenMask.h"
#include "gui/LumoFullscreenInputTarget.h"
#include "gui/LumoFullscreenMask.h"
#include "gui/PanelAutoStack.h"
#include "platform/content/ComponentRegistry.h"

void RegisterGuiComponents() {
  using namespace Tolvane::GUI;
  using Tolvane::Helpers::FullscreenInputTarget;
  using Tolvane::Helpers::LumoFullscreenInputTarget;

  platform::RegisterComponent<FullscreenMask>("FullscreenMask")
      .Field("defaultDuration", &FullscreenMask::defaultDuration);
  platform::RegisterComponent<LumoFullscreenMask>("LumoFullscreenMask")
      .Field("defaultDuration", &LumoFullscreenMask::defaultDuration);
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
