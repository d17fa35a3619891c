#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace {

template <class T>
T ParseNumber(const std::string& flag, const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end)
    throw UsageError("bad value for " + flag + ": \"" + text + "\"");
  return value;
}

Tolvane::GameStateManagement::GameState ParseState(const std::string& text) {
  for (auto state : Tolvane::GameStateManagement::kAllGameStates)
    if (text == Tolvane::GameStateManagement::ToString(state)) return state;
  std::string names;
  for (auto state : Tolvane::GameStateManagement::kAllGameStates)
    names += std::string(names.empty() ? "" : ", ") + Tolvane::GameStateManagement::ToString(state);
  throw UsageError("unknown state for --start-state: \"" + text + "\" (one of " + names + ")");
}

}  // namespace

const char* UsageText() {
  return "usage:\n"
         "  peloton [--headless] [--frames N] [--seed S] [--data-dir DIR] [--content DIR]\n"
         "          [--level LEVEL_FILE] [--start-state STATE] [--open-settings] [--stats]\n"
         "          [--screenshot FILE --frames N] [--inspector] [--tap SECONDS...]\n"
         "  peloton --scene NAME [--headless] [--frames N] [--seed S] [--data-dir DIR] [--content "
         "DIR]\n"
         "          [--stats] [--screenshot FILE --frames N] [--inspector] [--tap SECONDS...]\n"
         "  peloton --headless --race LEVEL_FILE [--autopilot | --no-input] [--seconds S] [--seed "
         "N]\n"
         "  peloton [--headless] --autopilot [--levels K] [--no-steer] [--level LEVEL_FILE] "
         "[--seed "
         "N]\n"
         "          [--data-dir DIR] [--stats] [--screenshot FILE --frames N] [--inspector]\n"
         "  peloton levels check [--seeds N] [--collection FILE] [--jobs N] [--content DIR] "
         "[LEVEL_FILE...]\n"
         "  peloton levels lint [--collection FILE] [--content DIR] [LEVEL_FILE...]\n"
         "  peloton prefs dump [--data-dir DIR]\n"
         "  peloton prefs reset [--data-dir DIR]\n";
}

bool IsPlainSceneName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

namespace {

// `levels check [--seeds N] [--collection FILE] [--jobs N] [--content DIR] [LEVEL_FILE...]`
// `levels lint [--collection FILE] [--content DIR] [LEVEL_FILE...]`
CommandLine ParseLevelsCommand(const std::vector<std::string>& args) {
  CommandLine cl;
  if (args.size() < 2) throw UsageError("levels needs a subcommand: check or lint");
  if (args[1] == "check") {
    cl.command = CommandLine::Command::LevelsCheck;
  } else if (args[1] == "lint") {
    cl.command = CommandLine::Command::LevelsLint;
  } else {
    throw UsageError("unknown levels subcommand: \"" + args[1] + "\"");
  }
  const bool check = cl.command == CommandLine::Command::LevelsCheck;
  bool sawCollection = false;
  for (size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
      return args[++i];
    };
    if (!check && (a == "--seeds" || a == "--jobs")) {
      throw UsageError(a + " belongs to levels check");
    } else if (a == "--seeds") {
      cl.checkSeeds = ParseNumber<int>(a, value());
      if (cl.checkSeeds < 1) throw UsageError("--seeds must be 1 or more");
    } else if (a == "--jobs") {
      cl.checkJobs = ParseNumber<int>(a, value());
      if (cl.checkJobs < 1) throw UsageError("--jobs must be 1 or more");
    } else if (a == "--collection") {
      cl.checkCollection = value();
      sawCollection = true;
      if (cl.checkCollection.empty()) throw UsageError("--collection needs a file");
    } else if (a == "--content") {
      cl.contentDir = value();
    } else if (a.rfind("-", 0) == 0) {
      throw UsageError("unknown option for levels " + args[1] + ": \"" + a + "\"");
    } else {
      cl.checkLevels.push_back(a);
    }
  }
  if (sawCollection && !cl.checkLevels.empty())
    throw UsageError("levels " + args[1] + " takes a --collection or level files, not both");
  return cl;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  if (!args.empty() && args[0] == "levels") return ParseLevelsCommand(args);
  CommandLine cl;
  size_t i = 0;
  if (!args.empty() && args[0] == "prefs") {
    if (args.size() < 2) throw UsageError("prefs needs a subcommand: dump or reset");
    if (args[1] == "dump") {
      cl.command = CommandLine::Command::PrefsDump;
    } else if (args[1] == "reset") {
      cl.command = CommandLine::Command::PrefsReset;
    } else {
      throw UsageError("unknown prefs subcommand: \"" + args[1] + "\"");
    }
    i = 2;
  }
  const bool prefs = cl.command != CommandLine::Command::Play;
  bool sawInputFlag = false;
  bool sawGameAutopilotFlag = false;  // flags that only the whole-game autopilot reads
  auto value = [&](const std::string& flag) -> const std::string& {
    if (i + 1 >= args.size()) throw UsageError(flag + " needs a value");
    return args[++i];
  };
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--data-dir") {
      cl.dataDir = value(a);
      if (cl.dataDir.empty()) throw UsageError("--data-dir needs a folder");
    } else if (prefs) {
      throw UsageError("unknown option for prefs: \"" + a + "\"");
    } else if (a == "--help" || a == "-h") {
      cl.command = CommandLine::Command::Help;
    } else if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--frames") {
      cl.frames = ParseNumber<uint64_t>(a, value(a));
    } else if (a == "--seed") {
      cl.seed = ParseNumber<uint64_t>(a, value(a));
    } else if (a == "--content") {
      cl.contentDir = value(a);
    } else if (a == "--race") {
      cl.raceLevel = value(a);
      // An empty name would read as no --race at all and start the game instead.
      if (cl.raceLevel.empty()) throw UsageError("--race needs a level file");
    } else if (a == "--autopilot" || a == "--no-input") {
      if (sawInputFlag) throw UsageError("--autopilot and --no-input exclude each other");
      sawInputFlag = true;
      cl.raceInput =
          a == "--autopilot" ? CommandLine::RaceInput::Autopilot : CommandLine::RaceInput::None;
    } else if (a == "--levels") {
      cl.levelsToWin = ParseNumber<int>(a, value(a));
      sawGameAutopilotFlag = true;
      if (cl.levelsToWin < 1) throw UsageError("--levels must be 1 or more");
    } else if (a == "--no-steer") {
      cl.noSteer = true;
      sawGameAutopilotFlag = true;
    } else if (a == "--level") {
      cl.levelOverride = value(a);
      if (cl.levelOverride.empty()) throw UsageError("--level needs a level file");
    } else if (a == "--start-state") {
      cl.startState = ParseState(value(a));
    } else if (a == "--open-settings") {
      cl.openSettings = true;
    } else if (a == "--screenshot") {
      cl.screenshot = value(a);
      if (cl.screenshot.empty()) throw UsageError("--screenshot needs a file");
    } else if (a == "--stats") {
      cl.stats = true;
    } else if (a == "--scene") {
      cl.scene = value(a);
      if (cl.scene.empty()) throw UsageError("--scene needs a scene name");
      if (!IsPlainSceneName(cl.scene))
        throw UsageError("--scene takes the name of a scene in content/scenes, not a path: \"" +
                         cl.scene + "\"");
    } else if (a == "--inspector") {
      cl.inspector = true;
    } else if (a == "--tap") {
      const double at = ParseNumber<double>(a, value(a));
      if (!(at >= 0) || std::isinf(at))
        throw UsageError("--tap takes the seconds (0 or more) at which to tap");
      cl.taps.push_back(at);
    } else if (a == "--seconds") {
      cl.raceSeconds = ParseNumber<float>(a, value(a));
      if (!(cl.raceSeconds > 0)) throw UsageError("--seconds must be greater than 0");
      // The number reader takes "inf" too: a race with no time limit would never end.
      if (std::isinf(cl.raceSeconds)) throw UsageError("--seconds must be a finite number");
    } else {
      throw UsageError("unknown option: \"" + a + "\"");
    }
  }
  if (!cl.raceLevel.empty() && !cl.headless) throw UsageError("--race runs only with --headless");
  if (cl.raceLevel.empty()) {
    if (cl.raceInput == CommandLine::RaceInput::None || cl.raceSeconds != 120)
      throw UsageError("--no-input and --seconds belong to --race");
    cl.gameAutopilot = sawInputFlag;
    if (sawGameAutopilotFlag && !cl.gameAutopilot)
      throw UsageError("--levels and --no-steer belong to --autopilot");
    // The autopilot plays from the title screen on; another start would leave it lost.
    if (cl.gameAutopilot && (cl.startState || cl.openSettings))
      throw UsageError("--start-state and --open-settings do not go with --autopilot");
  } else {
    if (sawGameAutopilotFlag || !cl.levelOverride.empty() || cl.startState || cl.openSettings)
      throw UsageError(
          "--levels, --no-steer, --level, --start-state and --open-settings do not go with "
          "--race");
    if (cl.stats || !cl.screenshot.empty())
      throw UsageError("--stats and --screenshot do not go with --race");
  }
  if (!cl.scene.empty()) {
    // A scene of its own has none of the game's screens or levels to steer.
    if (!cl.raceLevel.empty() || sawInputFlag || sawGameAutopilotFlag ||
        !cl.levelOverride.empty() || cl.startState || cl.openSettings)
      throw UsageError(
          "--race, --autopilot, --no-input, --levels, --no-steer, --level, --start-state and "
          "--open-settings do not go with --scene");
  }
  // The autopilot and the sandbox own the pointer: a scripted tap would fight them.
  if (!cl.taps.empty() && (!cl.raceLevel.empty() || cl.gameAutopilot))
    throw UsageError("--tap does not go with --race or --autopilot");
  if (cl.inspector && !cl.raceLevel.empty())
    throw UsageError("--inspector does not go with --race (the sandbox has no window)");
  if (!cl.screenshot.empty()) {
    if (cl.headless)
      throw UsageError("--screenshot needs the window: it does not go with --headless");
    if (!cl.frames) throw UsageError("--screenshot needs --frames N: the frame to take");
  }
  return cl;
}

platform::EngineOptions HeadlessEngineOptions(const CommandLine& cl) {
  platform::EngineOptions options;
  options.headless = true;
  options.seed = cl.seed;
  if (!cl.contentDir.empty()) options.contentDir = cl.contentDir;
  return options;
}

platform::EngineOptions GameEngineOptions(const CommandLine& cl) {
  platform::EngineOptions options = HeadlessEngineOptions(cl);
  options.headless = cl.headless;
  options.fixedClock = !cl.screenshot.empty();
  return options;
}
