/*
 * Ties GUI component types to the names content uses for them and exposes chosen members as
 * fields. Each chain registers one type, then pairs field names with member pointers; durations,
 * delays and depths also carry a lower and upper bound. The names are plain strings, so renaming a
 * C++ member leaves content alone, while editing a string does not.
 */
#include "gui/GuiRegistration.h"

#include "gui/CanvasScaleFromLumoRoot.h"
#include "gui/FullscreenInputTarget.h"
#include "gui/FullscreenMask.h"
#include "gui/LumoFullscreenInputTarget.h"
#include "gui/LumoFullscreenMask.h"
#include "gui/PanelAutoStack.h"
#include "gui/QuitGameButton.h"
#include "gui/SwitchToState.h"
#include "gui/SwitchToStateMasked.h"
#include "platform/content/ComponentRegistry.h"

namespace {

// Masks and delayed switches: far past any fade, yet well inside the types.
constexpr double kMaxSeconds = 600;
// Drawing depths, as the widget toolkit's own limit.
constexpr double kMaxDepth = 1e6;

}  // namespace

void RegisterGuiComponents() {
  using namespace Tolvane::GUI;
  using Tolvane::GUI::ButtonCallbacks::SwitchToState;
  using Tolvane::GUI::ButtonCallbacks::SwitchToStateMasked;
  using Tolvane::Helpers::FullscreenInputTarget;
  using Tolvane::Helpers::LumoFullscreenInputTarget;

  platform::RegisterComponent<QuitGameButton>("QuitGameButton");
  platform::RegisterComponent<CanvasScaleFromLumoRoot>("CanvasScaleFromLumoRoot")
      .Field("root", &CanvasScaleFromLumoRoot::root);
  // Zero is allowed: FadeDurationFor falls back to this value without checking it, so a default of
  // 0 gives a fade of length 0.
  platform::RegisterComponent<FullscreenMask>("FullscreenMask")
      .Field("defaultDuration", &FullscreenMask::defaultDuration, 0, kMaxSeconds);
  platform::RegisterComponent<LumoFullscreenMask>("LumoFullscreenMask")
      .Field("defaultDuration", &LumoFullscreenMask::defaultDuration, 0, kMaxSeconds);
  platform::RegisterComponent<SwitchToState>("SwitchToState")
      .Field("targetState", &SwitchToState::targetState);
  // With delay 1 and duration 0.3, the switch is requested 1 s after the click and uncovering
  // starts at 1.35 s.
  platform::RegisterComponent<SwitchToStateMasked>("SwitchToStateMasked")
      .Field("targetState", &SwitchToStateMasked::targetState)
      .Field("duration", &SwitchToStateMasked::duration, 0, kMaxSeconds)
      .Field("delay", &SwitchToStateMasked::delay, 0, kMaxSeconds);
  platform::RegisterComponent<FullscreenInputTarget>("FullscreenInputTarget")
      .Field("button", &FullscreenInputTarget::button)
      .Field("trigger", &FullscreenInputTarget::trigger)
      .Field("isDown", &FullscreenInputTarget::isDown)
      .Field("isJustDown", &FullscreenInputTarget::isJustDown)
      .Field("isJustUp", &FullscreenInputTarget::isJustUp);
  // There is no trigger field here because OnCreate finds the event component on its own object.
  // An isDown set by content lasts until a release; the late step clears the other two flags.
  platform::RegisterComponent<LumoFullscreenInputTarget>("LumoFullscreenInputTarget")
      .Field("button", &LumoFullscreenInputTarget::button)
      .Field("isDown", &LumoFullscreenInputTarget::isDown)
      .Field("isJustDown", &LumoFullscreenInputTarget::isJustDown)
      .Field("isJustUp", &LumoFullscreenInputTarget::isJustUp);
  // Negative increments are accepted: from depth 10, -2 numbers the panels 8, 6, 4. The bounds
  // limit one step, not the sum: 3000 panels at 1e6 reach 3e9, past a 32-bit int.
  platform::RegisterComponent<PanelAutoStack>("PanelAutoStack")
      .Field("restackOnStart", &PanelAutoStack::restackOnStart)
      .Field("startFromWhenNoWidget", &PanelAutoStack::startFromWhenNoWidget, -kMaxDepth, kMaxDepth)
      .Field("increment", &PanelAutoStack::increment, -kMaxDepth, kMaxDepth);
}
