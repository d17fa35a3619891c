#pragma once

#include "app/CommandLine.h"

// The whole game played headless by GameAutopilot from the entry scene, attempt after
// attempt (each one a reload of "Entry"), until `levelsToWin` levels were won or five times
// as many attempts made; with `noSteer`, after the first finished attempt (it cannot win).
// Prints one line per finished attempt:
//   level <index> <won|lost> time=<s> spawned=<N> destroyed=<N> money=<N>
// An attempt that has not ended after kAttemptSeconds of game time is given up: recorded as
// an exit and reloaded. Returns the exit status: 0, or 1 when a level cannot start.
int RunAutopilotGame(const CommandLine& cl);

inline constexpr float kAttemptSeconds = 180;
