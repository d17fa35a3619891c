#pragma once

#include "app/CommandLine.h"

// The race sandbox for level designers and tuning: places a level as the game does, starts
// the race at once, prints a line per second of race time and a final summary line.
// Returns the process exit code: 0 when the run completed, 1 on a content error.
int RunRaceSandbox(const CommandLine& cl);
