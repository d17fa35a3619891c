/*
 * Turns the program's arguments into a CommandLine and builds the usage, help and version texts.
 * One flag table and one subcommand table drive both sides: the parser looks an argument up and
 * runs its entry's function, which writes into a reader shared by all entries, while the text
 * builders walk the same entries. A single value is checked as its flag is applied; CheckPlay
 * judges combinations after the last argument, so those conflicts are found in whatever order the
 * flags come. Bad input is thrown as UsageError, a wrong flag name in the synopsis tables as
 * std::logic_error.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <set>

#ifndef PELOTON_VERSION
#error "PELOTON_VERSION comes from the project's version in CMakeLists.txt"
#endif

// The command line while it is read: the result and what the checks after the last flag need.
struct CommandLineReader {
  CommandLine cl;
  // FlagSpec::apply is a plain function pointer, so the lambdas in the table capture nothing and
  // find the flag's name here. It has to be set before apply is called.
  std::string flag;                   // the flag being applied, for its messages
  bool sawInputFlag = false;          // --autopilot or --no-input
  // "--levels 1" leaves levelsToWin at its default, so the value alone cannot show that the flag
  // was given.
  bool sawGameAutopilotFlag = false;  // flags that only the whole-game autopilot reads
  // checkCollection starts out with a default file name, so its content cannot tell whether the
  // flag was given.
  bool sawCollection = false;         // levels check --collection
};

namespace {

using Reader = CommandLineReader;

// The target type sets the range: "-1" is refused for a uint64_t but read for an int, so callers
// with a signed or floating type check the lower bound themselves. Floating types also accept
// "inf" and "nan".
template <class T>
T ParseNumber(const std::string& flag, const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be used up: "12x" stops at the x, leaving ptr short of end. Empty text,
  // leading blanks, a leading plus sign and a number too large for T set ec instead.
  if (ec != std::errc() || ptr != end)
    throw UsageError("bad value for " + flag + ": \"" + text + "\"");
  return value;
}

Tolvane::GameStateManagement::GameState ParseState(const std::string& text) {
  for (auto state : Tolvane::GameStateManagement::kAllGameStates)
    if (text == Tolvane::GameStateManagement::ToString(state)) return state;
  // The names in the message come from the same list as the match, so a new state shows up in
  // both. The match is exact, case included.
  std::string names;
  for (auto state : Tolvane::GameStateManagement::kAllGameStates)
    names += std::string(names.empty() ? "" : ", ") + Tolvane::GameStateManagement::ToString(state);
  throw UsageError("unknown state for --start-state: \"" + text + "\" (one of " + names + ")");
}

// The levels are spelled out twice, in the loop and in the message, so a new level has to be added
// to both.
platform::LogLevel ParseLogLevel(const std::string& text) {
  for (auto level : {platform::LogLevel::Error, platform::LogLevel::Warning,
                     platform::LogLevel::Info, platform::LogLevel::Debug})
    if (text == platform::LogLevelName(level)) return level;
  throw UsageError("unknown level for --log-level: \"" + text +
                   "\" (one of error, warning, info, debug)");
}

// "960x540": a window's width and height, each 1 or more.
glm::ivec2 ParseWindowSize(const std::string& flag, const std::string& text) {
  // The split is at the first x. "960x540x2" gives "960" and "540x2", and the second part then
  // fails in ParseNumber.
  const size_t x = text.find('x');
  if (x == std::string::npos)
    throw UsageError(flag + " takes WIDTHxHEIGHT, e.g. 960x540: \"" + text + "\"");
  const glm::ivec2 size(ParseNumber<int>(flag, text.substr(0, x)),
                        ParseNumber<int>(flag, text.substr(x + 1)));
  // Zero and negative sizes parse as ints and are stopped here: "0x540" gives a width of 0.
  if (size.x < 1 || size.y < 1 || size.x > 16384 || size.y > 16384)
    throw UsageError(flag + " takes a width and a height from 1 to 16384: \"" + text + "\"");
  return size;
}

// In several of the fields filled through this check an empty string stands for "not given", so an
// empty value would silently drop the flag. The result is the argument itself, by reference, not a
// copy.
const std::string& NotEmpty(const std::string& value, const char* message) {
  if (value.empty()) throw UsageError(message);
  return value;
}

// The parser has already refused the same flag given twice, so a second call can only come from
// the other flag of the pair. This also records that one was given, since raceInput starts as
// Autopilot and would look the same without it.
void SetInput(Reader& r, CommandLine::RaceInput input) {
  if (r.sawInputFlag) throw UsageError("--autopilot and --no-input exclude each other");
  r.sawInputFlag = true;
  r.cl.raceInput = input;
}

// Every flag, in the order --help lists them.
const std::vector<FlagSpec> kFlags = {
    {"--help", nullptr, "print this help and exit", false, nullptr,
     [](Reader& r, const std::string&) { r.cl.command = CommandLine::Command::Help; }},
    {"--version", nullptr, "print the version and exit", false, nullptr,
     [](Reader& r, const std::string&) { r.cl.command = CommandLine::Command::Version; }},
    {"--headless", nullptr,
     "no window, deterministic clock; without --frames or --autopilot, until stopped", false,
     nullptr, [](Reader& r, const std::string&) { r.cl.headless = true; }},
    {"--frames", "N", "run N frames, then exit (with --screenshot: the frame to take)", false,
     nullptr,
     [](Reader& r, const std::string& v) { r.cl.frames = ParseNumber<uint64_t>(r.flag, v); }},
    {"--seed", "S", "the seed of the game's random numbers (default 1)", false, nullptr,
     [](Reader& r, const std::string& v) { r.cl.seed = ParseNumber<uint64_t>(r.flag, v); }},
    {"--data-dir", "DIR", "the data folder, settings too (default $XDG_DATA_HOME/peloton)", false,
     nullptr,
     [](Reader& r, const std::string& v) {
       r.cl.dataDir = NotEmpty(v, "--data-dir needs a folder");
     }},
    {"--content", "DIR", "the content folder (default: the one installed with the game)", false,
     nullptr,
     [](Reader& r, const std::string& v) {
       r.cl.contentDir = NotEmpty(v, "--content needs a folder");
     }},
    {"--log-level", "LEVEL",
     "lowest level of log line shown: error, warning, info (default), debug", false, nullptr,
     [](Reader& r, const std::string& v) { r.cl.logLevel = ParseLogLevel(v); }},
    {"--level", "LEVEL_FILE",
     "play this level file at every attempt instead of the one progress picks", false, nullptr,
     [](Reader& r, const std::string& v) {
       r.cl.levelOverride = NotEmpty(v, "--level needs a level file");
     }},
    {"--start-state", "STATE", "start in STATE (MAIN_MENU, LEVEL_SELECT, ...) instead of the title",
     false, nullptr, [](Reader& r, const std::string& v) { r.cl.startState = ParseState(v); }},
    {"--open-settings", nullptr, "open the settings screen as soon as the game is up", false,
     nullptr, [](Reader& r, const std::string&) { r.cl.openSettings = true; }},
    {"--stats", nullptr, "print a line of frame statistics every second", false, nullptr,
     [](Reader& r, const std::string&) { r.cl.stats = true; }},
    {"--screenshot", "FILE",
     "after --frames N frames on the fixed clock, save the window as a PNG, exit", false, nullptr,
     [](Reader& r, const std::string& v) {
       r.cl.screenshot = NotEmpty(v, "--screenshot needs a file");
     }},
    {"--window-size", "WxH", "open the window W by H pixels (default 540x960)", false, nullptr,
     [](Reader& r, const std::string& v) { r.cl.windowSize = ParseWindowSize(r.flag, v); }},
    {"--inspector", nullptr, "show the scene inspector from the first frame", false, nullptr,
     [](Reader& r, const std::string&) { r.cl.inspector = true; }},
    {"--tap", "SECONDS", "tap the screen's centre SECONDS after the start (may be repeated)", true,
     nullptr,
     [](Reader& r, const std::string& v) {
       const double at = ParseNumber<double>(r.flag, v);
       // Written as a negated comparison because NaN fails every comparison: "nan" is refused
       // along with -1. Infinity passes the first test and needs its own.
       if (!(at >= 0) || std::isinf(at))
         throw UsageError("--tap takes the seconds (0 or more) at which to tap");
       r.cl.taps.push_back(at);
     }},
    {"--scene", "NAME", "run content/scenes/NAME.json instead of the game", false, nullptr,
     [](Reader& r, const std::string& v) {
       r.cl.scene = NotEmpty(v, "--scene needs a scene name");
       // The check runs while parsing, before the name can become part of a file path.
       if (!IsPlainSceneName(r.cl.scene))
         throw UsageError("--scene takes the name of a scene in content/scenes, not a path: \"" +
                          r.cl.scene + "\"");
     }},
    {"--autopilot", nullptr,
     "the autopilot plays the game through the pointer (with --race: the race)", false, nullptr,
     [](Reader& r, const std::string&) { SetInput(r, CommandLine::RaceInput::Autopilot); }},
    {"--levels", "K", "with --autopilot: stop after K won levels (default 1)", false, nullptr,
     [](Reader& r, const std::string& v) {
       r.cl.levelsToWin = ParseNumber<int>(r.flag, v);
       // CheckPlay reads this mark to refuse the flag without --autopilot, or together with --race
       // or --scene.
       r.sawGameAutopilotFlag = true;
       if (r.cl.levelsToWin < 1) throw UsageError("--levels must be 1 or more");
     }},
    {"--no-steer", nullptr, "with --autopilot: tap but never steer (the loss path)", false, nullptr,
     [](Reader& r, const std::string&) {
       r.cl.noSteer = true;
       r.sawGameAutopilotFlag = true;
     }},
    {"--race", "LEVEL_FILE",
     "with --headless: race LEVEL_FILE in the sandbox, a line per race second", false, nullptr,
     [](Reader& r, const std::string& v) {
       // An empty name would read as no --race at all and start the game instead.
       r.cl.raceLevel = NotEmpty(v, "--race needs a level file");
     }},
    {"--no-input", nullptr, "with --race: nobody steers", false, nullptr,
     [](Reader& r, const std::string&) { SetInput(r, CommandLine::RaceInput::None); }},
    {"--seconds", "S", "with --race: end the race after S seconds of race time (default 120)",
     false, nullptr,
     [](Reader& r, const std::string& v) {
       r.cl.raceSeconds = ParseNumber<float>(r.flag, v);
       // The negated form refuses NaN as well as 0 and negative values, minus infinity included,
       // so only positive infinity is left for the next test.
       if (!(r.cl.raceSeconds > 0)) throw UsageError("--seconds must be greater than 0");
       // The number reader takes "inf" too: a race with no time limit would never end.
       if (std::isinf(r.cl.raceSeconds)) throw UsageError("--seconds must be a finite number");
     }},
    {"--seeds", "N", "race each level on seeds 1 to N (default 20)", false, "levels",
     [](Reader& r, const std::string& v) {
       r.cl.checkSeeds = ParseNumber<int>(r.flag, v);
       if (r.cl.checkSeeds < 1) throw UsageError("--seeds must be 1 or more");
     }},
    {"--collection", "FILE", "check this collection (default levels/release.json)", false, "levels",
     [](Reader& r, const std::string& v) {
       r.cl.checkCollection = NotEmpty(v, "--collection needs a file");
       r.sawCollection = true;
     }},
    {"--jobs", "N", "run N races at once (default: one per core)", false, "levels",
     [](Reader& r, const std::string& v) {
       r.cl.checkJobs = ParseNumber<int>(r.flag, v);
       // The default of 0 means one race per core, but it can only be had by leaving the flag out.
       if (r.cl.checkJobs < 1) throw UsageError("--jobs must be 1 or more");
     }},
};

// The flags listed here, not FlagSpec::group, decide what a command accepts. --content and
// --data-dir have no group and so serve the game too, while --jobs belongs to "levels" but is
// missing from lint's list, so "levels lint --jobs 4" is refused. Each name must exist in kFlags,
// or building the usage text throws.
const std::vector<SubcommandSpec> kSubcommands = {
    {"levels",
     "check",
     CommandLine::Command::LevelsCheck,
     {"--seeds", "--collection", "--jobs", "--content"},
     "[LEVEL_FILE...]",
     "race the levels with the autopilot and unsteered: a table, a verdict"},
    {"levels",
     "lint",
     CommandLine::Command::LevelsLint,
     {"--collection", "--content"},
     "[LEVEL_FILE...]",
     "read the levels only: name what lies off the road, jumps too long"},
    {"prefs",
     "dump",
     CommandLine::Command::PrefsDump,
     {"--data-dir"},
     nullptr,
     "print every stored key and value"},
    {"prefs",
     "reset",
     CommandLine::Command::PrefsReset,
     {"--data-dir"},
     nullptr,
     "empty the store (one that cannot be read is moved aside first)"},
};

// The forms of the game's own command; each "--flag" is printed with its value's placeholder
// from the table, so a form names flags and nothing else can go stale.
const std::vector<std::vector<const char*>> kPlayForms = {
    {"[--headless] [--frames] [--seed] [--data-dir] [--content] [--log-level]",
     "[--level] [--start-state] [--open-settings] [--stats]",
     "[--screenshot --frames] [--window-size] [--inspector] [--tap...]"},
    {"--scene [--headless] [--frames] [--seed] [--data-dir] [--content]",
     "[--stats] [--screenshot --frames] [--window-size] [--inspector] [--tap...]"},
    {"[--headless] --autopilot [--levels] [--no-steer] [--level] [--seed]",
     "[--data-dir] [--stats] [--screenshot --frames] [--window-size] [--inspector]"},
    {"--headless --race [--autopilot | --no-input] [--seconds] [--seed]"},
    {"--help | --version"},
};

// Returns a pointer into the constant table, which stays valid while the program runs, or nullptr
// for an unknown name. Only the full spelling matches; "-h" has to be turned into "--help" first.
const FlagSpec* FindFlag(const std::string& name) {
  for (const FlagSpec& flag : kFlags)
    if (name == flag.name) return &flag;
  return nullptr;
}

// "[--frames --tap...]" -> "[--frames N --tap SECONDS...]".
std::string ExpandForm(const std::string& form) {
  std::string out;
  for (size_t i = 0; i < form.size();) {
    if (form.compare(i, 2, "--") != 0) {
      out += form[i++];
      continue;
    }
    size_t end = i + 2;
    // The name runs over lowercase letters and hyphens, so in "--tap...]" it ends at the first dot
    // and "...]" is copied unchanged. The cast matters because std::islower is undefined for
    // negative char values.
    while (end < form.size() &&
           (std::islower(static_cast<unsigned char>(form[end])) || form[end] == '-'))
      ++end;
    const std::string name = form.substr(i, end - i);
    const FlagSpec* flag = FindFlag(name);
    // Only the tables in this file feed this function, so an unknown name is a programming mistake
    // and not a UsageError.
    if (!flag) throw std::logic_error("the synopsis names an unknown flag: " + name);
    out += name;
    if (flag->value) out += std::string(" ") + flag->value;
    i = end;
  }
  return out;
}

// Puts each flag in brackets and leaves the placeholders to ExpandForm: "prefs dump [--data-dir]"
// becomes "prefs dump [--data-dir DIR]". The operands hold no "--" and pass through as they are.
std::string SubcommandForm(const SubcommandSpec& sub) {
  std::string form = std::string(sub.group) + " " + sub.name;
  for (const char* flag : sub.flags) form += std::string(" [") + flag + "]";
  if (sub.operands) form += std::string(" ") + sub.operands;
  return ExpandForm(form);
}

// The extra space comes after the padding, so text longer than the column still stands apart from
// what follows. With a width of 22 the help starts after 23 characters; "  --start-state STATE"
// takes 21 of them.
std::string Pad(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text + " ";
}

bool HasGroup(const std::string& word) {
  return std::any_of(kSubcommands.begin(), kSubcommands.end(),
                     [&](const SubcommandSpec& s) { return word == s.group; });
}

// Judges the finished set of flags for a run of the game and changes nothing. It reads
// gameAutopilot, so that has to be worked out before the call. The first rule broken decides the
// message, which is why the rules for --race come before the more general ones about the window.
void CheckPlay(const Reader& r) {
  const CommandLine& cl = r.cl;
  if (!cl.raceLevel.empty() && !cl.headless) throw UsageError("--race runs only with --headless");
  if (cl.raceLevel.empty()) {
    // Once this test has passed without --race, sawInputFlag can only mean --autopilot, and the
    // checks below rely on that.
    if (cl.raceInput == CommandLine::RaceInput::None || cl.raceSeconds != 120)
      throw UsageError("--no-input and --seconds belong to --race");
    // "--levels 3" alone ends here: it set sawGameAutopilotFlag, but no input flag was seen.
    if (r.sawGameAutopilotFlag && !r.sawInputFlag)
      throw UsageError("--levels and --no-steer belong to --autopilot");
    // The autopilot plays from the title screen on; another start would leave it lost.
    if (r.sawInputFlag && (cl.startState || cl.openSettings))
      throw UsageError("--start-state and --open-settings do not go with --autopilot");
  } else {
    // A race steers itself by default, so --autopilot is allowed with it, but the flags of the
    // whole game would have nothing to act on.
    if (r.sawGameAutopilotFlag || !cl.levelOverride.empty() || cl.startState || cl.openSettings)
      throw UsageError(
          "--levels, --no-steer, --level, --start-state and --open-settings do not go with "
          "--race");
    if (cl.stats || !cl.screenshot.empty())
      throw UsageError("--stats and --screenshot do not go with --race");
  }
  if (!cl.scene.empty()) {
    // A scene of its own has none of the game's screens or levels to steer.
    if (!cl.raceLevel.empty() || r.sawInputFlag || r.sawGameAutopilotFlag ||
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
  // This covers --race too, which has already been made to require --headless.
  if (cl.windowSize && cl.headless)
    throw UsageError("--window-size needs the window: it does not go with --headless");
  if (!cl.screenshot.empty()) {
    if (cl.headless)
      throw UsageError("--screenshot needs the window: it does not go with --headless");
    // frames is optional, so this asks whether the flag was given, not whether its number is above
    // 0.
    if (!cl.frames) throw UsageError("--screenshot needs --frames N: the frame to take");
  }
}

}  // namespace

const std::vector<FlagSpec>& CommandLineFlags() {
  return kFlags;
}
const std::vector<SubcommandSpec>& CommandLineSubcommands() {
  return kSubcommands;
}

// Each form may span several lines. Only the first carries the program's name; the others get ten
// blanks, the width of "  peloton ", so that the flags line up.
std::string UsageText() {
  std::string text = "usage:\n";
  for (const auto& form : kPlayForms) {
    const char* lead = "  peloton ";
    for (const char* line : form) {
      text += lead + ExpandForm(line) + "\n";
      lead = "          ";
    }
  }
  for (const SubcommandSpec& sub : kSubcommands) text += "  peloton " + SubcommandForm(sub) + "\n";
  return text;
}

std::string HelpText(const std::string& topic) {
  std::string text;
  // Appends to text through the reference capture, so both the main help and a topic's help print
  // a flag in the same layout.
  auto flagLine = [&](const FlagSpec& flag) {
    std::string left = std::string("  ") + flag.name;
    if (flag.value) left += std::string(" ") + flag.value;
    text += Pad(left, 22) + flag.help + "\n";
  };
  if (topic.empty()) {
    text = UsageText() + "\noptions:\n";
    // Flags with a group are left out here and appear only under their topic, where a subcommand
    // lists them.
    for (const FlagSpec& flag : kFlags)
      if (!flag.group) flagLine(flag);
    text += "\n";
    for (const SubcommandSpec& sub : kSubcommands)
      text += Pad(std::string("  ") + sub.group + " " + sub.name, 22) + sub.help + "\n";
    text += "\npeloton levels --help, peloton prefs --help: their options.\n";
    text += "Exit status: 0 done, 1 an error (named on stderr), 2 a bad command line.\n";
    return text;
  }
  text = "usage:\n";
  // Commands of one group can share flags: check and lint both take --content. The set merges
  // them, so each gets one line.
  std::set<std::string> flags;
  for (const SubcommandSpec& sub : kSubcommands) {
    if (topic != sub.group) continue;
    text += "  peloton " + SubcommandForm(sub) + "\n";
    flags.insert(sub.flags.begin(), sub.flags.end());
  }
  text += "\n";
  for (const SubcommandSpec& sub : kSubcommands)
    if (topic == sub.group) text += Pad(std::string("  ") + sub.name, 22) + sub.help + "\n";
  text += "\noptions:\n";
  // Walking the table instead of the set keeps the table's order; the set would give alphabetical
  // order. Flags without a group, such as --data-dir for "prefs", are found this way as well.
  for (const FlagSpec& flag : kFlags)
    if (flags.count(flag.name)) flagLine(flag);
  return text;
}

std::string VersionText() {
  return std::string("peloton ") + PELOTON_VERSION + "\n";
}

// A NUL inside the name is refused as well, because a path handed on as a C string would end
// there. Dots within a longer name are fine: "a..b" passes.
bool IsPlainSceneName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

// Reads the arguments in one pass. A first word that names a group selects a subcommand and
// parsing goes on at the third argument; otherwise all arguments are the game's own flags.
// Cross-flag rules come after the loop, and those of CheckPlay apply only to Command::Play.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  Reader r;
  size_t i = 0;
  const SubcommandSpec* sub = nullptr;
  if (!args.empty() && HasGroup(args[0])) {
    const std::string& group = args[0];
    // Collected before the size check because its message lists the choices, for example "check or
    // lint".
    std::string names;
    for (const SubcommandSpec& s : kSubcommands)
      if (group == s.group) names += std::string(names.empty() ? "" : " or ") + s.name;
    if (args.size() < 2) throw UsageError(group + " needs a subcommand: " + names);
    // Help for a group has to be caught before the subcommand lookup, which would refuse "--help"
    // as an unknown name.
    if (args[1] == "--help" || args[1] == "-h") {
      r.cl.command = CommandLine::Command::Help;
      r.cl.helpTopic = group;
      return r.cl;
    }
    for (const SubcommandSpec& s : kSubcommands)
      if (group == s.group && args[1] == s.name) sub = &s;
    if (!sub) throw UsageError("unknown " + group + " subcommand: \"" + args[1] + "\"");
    r.cl.command = sub->command;
    i = 2;
  }
  std::set<std::string> seen;
  for (; i < args.size(); ++i) {
    // With one spelling, the table lookup and the duplicate check treat "-h" and "--help" as the
    // same flag.
    const std::string name = args[i] == "-h" ? "--help" : args[i];
    const FlagSpec* flag = FindFlag(name);
    // Operands may stand between flags: "levels check a.json --seeds 5" yields one level file and
    // 5 seeds. A flag's value never gets here, since it is consumed together with its flag. For
    // "prefs", which takes no operands, a bare word falls through and is refused as an unknown
    // option.
    if (sub && sub->operands && name.rfind("-", 0) != 0) {
      r.cl.checkLevels.push_back(name);  // a subcommand's operand: a level file
      continue;
    }
    // Returns at once, so arguments after it are not looked at. Without a subcommand, --help only
    // sets the command and the rest of the line is still parsed.
    if (sub && name == "--help") {
      r.cl.command = CommandLine::Command::Help;
      r.cl.helpTopic = sub->group;
      return r.cl;
    }
    // Both halves are needed: the name may be unknown altogether, or belong to a flag that this
    // subcommand does not list.
    if (sub && (!flag || std::find_if(sub->flags.begin(), sub->flags.end(), [&](const char* f) {
                           return name == f;
                         }) == sub->flags.end()))
      throw UsageError("unknown option for " + std::string(sub->group) + ": \"" + args[i] + "\"");
    // Without a subcommand, a flag with a group is as unknown as one that does not exist, so
    // "--seeds 5" alone is refused.
    if (!flag || (!sub && flag->group)) throw UsageError("unknown option: \"" + args[i] + "\"");
    // Repeatable flags skip the set entirely; for the others, insert reports false the second
    // time.
    if (!flag->repeatable && !seen.insert(name).second)
      throw UsageError(name + " is given more than once");
    std::string value;
    if (flag->value) {
      if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
      // The next argument is taken whatever it looks like, so "--tap -1" reaches the range check
      // of --tap. Moving i here keeps the loop from reading the value as an argument of its own.
      value = args[++i];
    }
    r.flag = name;
    flag->apply(r, value);
  }
  // sub cannot be null when sawCollection is set, because --collection has a group and is refused
  // without a subcommand.
  if (r.sawCollection && !r.cl.checkLevels.empty())
    throw UsageError(std::string(sub->group) + " " + sub->name +
                     " takes a --collection or level files, not both");
  // Help, version and the subcommands leave here, so "--help --race x" prints the help instead of
  // complaining about the missing --headless.
  if (r.cl.command != CommandLine::Command::Play) return r.cl;
  // This is also true for a lone --no-input, but CheckPlay refuses that combination before the
  // result is returned.
  r.cl.gameAutopilot = r.cl.raceLevel.empty() && r.sawInputFlag;
  CheckPlay(r);
  return r.cl;
}

// An empty contentDir means the flag was not given, so the engine options keep their own default
// folder.
platform::EngineOptions HeadlessEngineOptions(const CommandLine& cl) {
  platform::EngineOptions options;
  options.headless = true;
  options.seed = cl.seed;
  if (!cl.contentDir.empty()) options.contentDir = cl.contentDir;
  return options;
}

// Starts from the headless options to share the seed and the content folder, then replaces the
// headless setting with the one asked for.
platform::EngineOptions GameEngineOptions(const CommandLine& cl) {
  platform::EngineOptions options = HeadlessEngineOptions(cl);
  options.headless = cl.headless;
  options.fixedClock = !cl.screenshot.empty();
  return options;
}
