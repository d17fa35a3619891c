// Feeds arbitrary argument lists (the input split at NUL bytes) to the command-line parser.
// A bad command line must end in a UsageError; one that parses must hold values the game can
// run with. Anything else is a finding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// Aborts, so that libFuzzer keeps the input that broke the rule.
void Require(bool rule) {
  if (!rule) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  CommandLine cl;
  try {
    cl = ParseCommandLine(args);
  } catch (const UsageError&) {
    return 0;
  }
  // Help and the version are printed whatever else is on the line: nothing runs.
  if (cl.command == CommandLine::Command::Help || cl.command == CommandLine::Command::Version)
    return 0;
  Require(std::isfinite(cl.raceSeconds) && cl.raceSeconds > 0);
  Require(cl.levelsToWin >= 1);
  Require(cl.raceLevel.empty() || cl.headless);
  // The whole-game autopilot plays headless or in the window; a screenshot needs the
  // window and the frame to take.
  Require(cl.screenshot.empty() || (!cl.headless && cl.frames));
  if (cl.command == CommandLine::Command::PrefsDump ||
      cl.command == CommandLine::Command::PrefsReset)
    Require(cl.raceLevel.empty() && !cl.gameAutopilot);
  return 0;
}
