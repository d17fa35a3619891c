#include "app/FrontEnd.h"

#include "app/QuitOnSignal.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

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

std::string DisplayProblem() {
  if (platform::host::HasCanvas()) return {};
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool hasX = x && *x, hasWayland = wayland && *wayland;
  if (!hasX && !hasWayland) return "DISPLAY and WAYLAND_DISPLAY are unset";
  // A video driver the user chose is taken as asked (an off-screen one on purpose, say).
  if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) return {};
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return {};
  const std::string named = hasX ? "DISPLAY=\"" + std::string(x) + "\""
                                 : "WAYLAND_DISPLAY=\"" + std::string(wayland) + "\"";
  // A named display with no server behind it: SDL would fall back to an off-screen window,
  // and the game would play unseen until killed.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return "the display " + named + " cannot be opened: " + SDL_GetError();
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string used = driver ? driver : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (used == "x11" || used == "wayland") return {};
  return "no display server answers at " + named;
}

bool HasDisplay() {
  return DisplayProblem().empty();
}

void OpenFrontEnd(platform::Engine& engine, const CommandLine& cl) {
  InstallSignalHandlers();  // before the window, whose library would install its own
  engine.AddService(std::make_unique<QuitOnSignal>());
  if (!cl.headless) {
    platform::WindowOptions options;
    options.iconFile = GameEngineOptions(cl).contentDir + "/ui/icon.png";
    if (cl.windowSize) {
      options.width = cl.windowSize->x;
      options.height = cl.windowSize->y;
    }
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
  // With no window to take the image from, a requested screenshot counts as failed.
  return window && window->SaveScreenshot(cl.screenshot);
}
