#include "app/FrontEnd.h"

#include <cstdlib>
#include <memory>

#include "app/Drawers.h"
#include "app/FrameStats.h"
#include "debugtools/Inspector.h"
#include "gui/MenuKeys.h"
#include "platform/core/Engine.h"
#include "platform/host/Host.h"
#include "platform/window/Window.h"

namespace {

// Developers' builds have the inspector at hand behind F1; a player's build only on request.
#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

}  // namespace

bool HasDisplay() {
  if (platform::host::HasCanvas()) return true;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

void OpenFrontEnd(platform::Engine& engine, const CommandLine& cl) {
  if (!cl.headless) {
    platform::WindowOptions options;
    options.iconFile = GameEngineOptions(cl).contentDir + "/ui/icon.png";
    platform::Window::Open(engine, options);
    Tolvane::GUI::MenuKeys::Of(engine);  // after the window's key events, to read them
    AddDrawers(engine);
  }
  if (cl.stats) engine.AddService(std::make_unique<FrameStatsReporter>());
  if (kDebugBuild || cl.inspector) Tolvane::Inspector::Install(engine, cl.inspector);
}

bool CloseFrontEnd(platform::Engine& engine, const CommandLine& cl) {
  if (cl.screenshot.empty()) return true;
  platform::Window* window = platform::Window::Find(engine);
  return window && window->SaveScreenshot(cl.screenshot);
}
