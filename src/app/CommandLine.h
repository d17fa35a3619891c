#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/GameState.h"

// What the player or a tool asked for on the command line.
struct CommandLine {
  enum class Command { Play, PrefsDump, PrefsReset, LevelsCheck, LevelsLint, Help, Version };
  enum class RaceInput { Autopilot, None };

  Command command = Command::Play;
  // --help: "" for the game's own flags, else the subcommand group asked about ("prefs")
  std::string helpTopic;
  bool headless = false;
  std::optional<uint64_t> frames;  // run this many frames, then exit
  uint64_t seed = 1;
  std::string dataDir;                         // empty: the default data folder
  std::string contentDir;                      // empty: the installed content folder
  std::optional<platform::LogLevel> logLevel;  // --log-level: the console's lowest level
  std::string raceLevel;                       // --race: a level file to run in the race sandbox
  RaceInput raceInput = RaceInput::Autopilot;
  float raceSeconds = 120;
  // --autopilot without --race: the whole game played by the autopilot through the pointer.
  bool gameAutopilot = false;
  int levelsToWin = 1;        // --levels: the autopilot stops after this many won levels
  bool noSteer = false;       // --no-steer: the autopilot taps but never steers
  std::string levelOverride;  // --level: play this template instead of the one progress picks
  // --start-state: the state the entry scene starts in instead of its own (to look at a
  // screen, e.g. LEVEL_SELECT, without tapping through to it)
  std::optional<Tolvane::GameStateManagement::GameState> startState;
  bool openSettings = false;  // --open-settings: the title's Settings button is tapped at once
  std::string screenshot;     // --screenshot: after --frames frames, the window's image here
  // --window-size: the window's size in pixels when it opens (empty: the phone-shaped default)
  std::optional<glm::ivec2> windowSize;
  bool stats = false;  // --stats: a line of frame statistics every second
  // --scene: this scene of content/scenes/ runs instead of the game's entry scene
  std::string scene;
  bool inspector = false;  // --inspector: the scene inspector shows from the first frame
  // --tap: the screen's centre is tapped at each of these moments (seconds of unscaled time),
  // so a screenshot can show what a tap does without a hand on the mouse
  std::vector<double> taps;
  // `levels check` and `levels lint` (which reads the levels and the collection only): the levels
  // raced, the seeds per level and the races run at once (0: one per core). With no level files the
  // collection's levels are checked, curve and all.
  std::vector<std::string> checkLevels;
  std::string checkCollection = "levels/release.json";
  int checkSeeds = 20;
  int checkJobs = 0;
};

// A command line that cannot be understood; main prints it with the usage text, exit 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CommandLineReader;

// One flag: the parser, the synopsis and --help all read the same table, so what is printed
// cannot drift from what is understood.
struct FlagSpec {
  const char* name;   // "--frames"
  const char* value;  // the value's placeholder ("N"); nullptr for a flag without a value
  const char* help;   // one line for --help
  bool repeatable;    // given more than once adds up (--tap); any other flag twice is an error
  // The subcommand group whose commands alone take it ("levels"); nullptr: the game's flag,
  // listed in the main --help
  const char* group;
  void (*apply)(CommandLineReader& reader, const std::string& value);
};

// A command of its own after the program's name ("prefs dump"): its words, the flags it
// takes and a line of help.
struct SubcommandSpec {
  const char* group;  // "prefs"
  const char* name;   // "dump"
  CommandLine::Command command;
  std::vector<const char*> flags;
  const char* operands;  // what may follow the flags ("[LEVEL_FILE...]"), nullptr for nothing
  const char* help;
};

const std::vector<FlagSpec>& CommandLineFlags();
const std::vector<SubcommandSpec>& CommandLineSubcommands();

CommandLine ParseCommandLine(const std::vector<std::string>& args);
// Whether `name` names a scene file of content/scenes/ and nothing else: not empty, no path
// separator, not "." or "..", so that no name reaches a file outside that folder.
bool IsPlainSceneName(const std::string& name);
// The options of a headless engine for this command line (seed, content folder).
platform::EngineOptions HeadlessEngineOptions(const CommandLine& cl);
// The options of the game's engine: headless or with a window as asked; a screenshot run
// keeps the fixed clock, so frame N is the same moment of the game everywhere.
platform::EngineOptions GameEngineOptions(const CommandLine& cl);

// The synopsis, one form of the command a line (printed with every usage error).
std::string UsageText();
// --help: the synopsis and a line for every flag; for a topic ("prefs"), its subcommands.
std::string HelpText(const std::string& topic = "");
// --version: "peloton 1.0.0".
std::string VersionText();
