#pragma once

#include <string>

#include "app/CommandLine.h"

namespace platform {
class Engine;
}

// Why no window can open here, or empty when one can: no display named (DISPLAY and
// WAYLAND_DISPLAY unset), or a display named with no server answering there.
std::string DisplayProblem();
// Whether a window can open here: an X or a Wayland display that answers.
bool HasDisplay();

// What faces the player around a run of the game, set up before the entry scene loads: the
// window (540 x 960) with its drawers unless the run is headless, the `--stats` lines, and
// the scene inspector (shown with `--inspector`; in a debug build behind F1 too).
void OpenFrontEnd(platform::Engine& engine, const CommandLine& cl);

// After the run's last frame: writes `--screenshot`. False when it could not be written
// (the log says why).
bool CloseFrontEnd(platform::Engine& engine, const CommandLine& cl);
