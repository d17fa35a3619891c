/*
 * Checks how a list of argument words becomes a CommandLine value, without starting the game.
 * Accepted lines are parsed and their fields compared, defaults included, while refused lines must
 * throw UsageError, in some tests with an exact message. Where a flag affects the engine, the
 * parsed value also goes through GameEngineOptions, and the resulting headless and fixedClock
 * settings are compared. Further tests hold the usage and help texts against the parser's own
 * tables and against the README on disk, so a change to a flag has to reach all of these together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"

using Args = std::vector<std::string>;

// No command word is given, so this also fixes Play as the default command.
TEST(CommandLine, ReadsThePlayFlags) {
  const CommandLine cl = ParseCommandLine({"--headless", "--frames", "120", "--seed", "7",
                                           "--data-dir", "/tmp/d", "--content", "/tmp/c"});
  EXPECT_EQ(cl.command, CommandLine::Command::Play);
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(cl.frames, 120u);
  EXPECT_EQ(cl.seed, 7u);
  EXPECT_EQ(cl.dataDir, "/tmp/d");
  EXPECT_EQ(cl.contentDir, "/tmp/c");
}

TEST(CommandLine, ReadsTheRaceSandboxAndPrefsCommands) {
  const CommandLine race =
      ParseCommandLine({"--headless", "--race", "levels/x.json", "--no-input", "--seconds", "30"});
  EXPECT_EQ(race.raceLevel, "levels/x.json");
  EXPECT_EQ(race.raceInput, CommandLine::RaceInput::None);
  EXPECT_FLOAT_EQ(race.raceSeconds, 30);
  // Two leading words select a command here, and --data-dir may follow them just as it may follow
  // the play flags.
  EXPECT_EQ(ParseCommandLine({"prefs", "dump", "--data-dir", "d"}).command,
            CommandLine::Command::PrefsDump);
  EXPECT_EQ(ParseCommandLine({"prefs", "reset"}).command, CommandLine::Command::PrefsReset);
}

TEST(CommandLine, ReadsTheLevelsCheck) {
  const CommandLine plain = ParseCommandLine({"levels", "check"});
  EXPECT_EQ(plain.command, CommandLine::Command::LevelsCheck);
  // These defaults apply when only the two command words are given: 20 seeds, the release
  // collection and no single levels.
  EXPECT_EQ(plain.checkSeeds, 20);
  EXPECT_EQ(plain.checkCollection, "levels/release.json");
  EXPECT_TRUE(plain.checkLevels.empty());
  // Each option takes the word after it, so "c" belongs to --content, and the two words left over
  // become the levels to check, in the order given.
  const CommandLine full = ParseCommandLine({"levels", "check", "--seeds", "3", "--jobs", "2",
                                             "--content", "c", "levels/a.json", "b.json"});
  EXPECT_EQ(full.checkSeeds, 3);
  EXPECT_EQ(full.checkJobs, 2);
  EXPECT_EQ(full.contentDir, "c");
  EXPECT_EQ(full.checkLevels, (std::vector<std::string>{"levels/a.json", "b.json"}));
  EXPECT_EQ(ParseCommandLine({"levels", "check", "--collection", "x.json"}).checkCollection,
            "x.json");
  // lint fills the same checkLevels list as check; only the command value tells the two apart.
  const CommandLine lint = ParseCommandLine({"levels", "lint", "a.json"});
  EXPECT_EQ(lint.command, CommandLine::Command::LevelsLint);
  EXPECT_EQ(lint.checkLevels, (std::vector<std::string>{"a.json"}));
}

TEST(CommandLine, ReadsTheWholeGameAutopilot) {
  // The smallest autopilot line: one level to win, steering on, and an empty levelOverride meaning
  // that no level was named.
  const CommandLine plain = ParseCommandLine({"--headless", "--autopilot"});
  EXPECT_TRUE(plain.gameAutopilot);
  EXPECT_EQ(plain.levelsToWin, 1);
  EXPECT_FALSE(plain.noSteer);
  EXPECT_EQ(plain.levelOverride, "");

  const CommandLine full =
      ParseCommandLine({"--headless", "--autopilot", "--levels", "3", "--no-steer", "--level",
                        "levels/x.json", "--seed", "4", "--data-dir", "d"});
  EXPECT_TRUE(full.gameAutopilot);
  EXPECT_EQ(full.levelsToWin, 3);
  EXPECT_TRUE(full.noSteer);
  EXPECT_EQ(full.levelOverride, "levels/x.json");
  EXPECT_EQ(full.seed, 4u);

  // The race sandbox's autopilot is not the whole game's.
  EXPECT_FALSE(ParseCommandLine({"--headless", "--race", "l.json", "--autopilot"}).gameAutopilot);
  // A development level also works for a plain headless run.
  EXPECT_EQ(ParseCommandLine({"--headless", "--level", "levels/x.json"}).levelOverride,
            "levels/x.json");
}

// The window's runs: the autopilot may play in it, a screenshot is taken after a given frame
// with the fixed clock, the statistics go with any run of the game.
TEST(CommandLine, ReadsTheWindowsScreenshotAndStatistics) {
  const CommandLine shot =
      ParseCommandLine({"--autopilot", "--screenshot", "race.png", "--frames", "900"});
  EXPECT_TRUE(shot.gameAutopilot);
  EXPECT_FALSE(shot.headless);
  EXPECT_EQ(shot.screenshot, "race.png");
  EXPECT_EQ(shot.frames, 900u);
  EXPECT_FALSE(GameEngineOptions(shot).headless);
  // A line with --screenshot needs the fixed clock even though it opens a window; a later test
  // expects the same for a scene without the autopilot.
  EXPECT_TRUE(GameEngineOptions(shot).fixedClock);

  const CommandLine play = ParseCommandLine({"--stats"});
  EXPECT_TRUE(play.stats);
  EXPECT_FALSE(play.gameAutopilot);
  EXPECT_FALSE(GameEngineOptions(play).headless);
  EXPECT_FALSE(GameEngineOptions(play).fixedClock);  // a player's game runs on real time

  // --stats must not bring the window back: headless stays as the line says.
  EXPECT_TRUE(GameEngineOptions(ParseCommandLine({"--headless", "--stats"})).headless);
}

TEST(CommandLine, ReadsScriptedTaps) {
  // The times keep the order of the command line and are not sorted, so 1.5 stays ahead of 0. Zero
  // is a valid time, while the refused lines further down include -1.
  EXPECT_EQ(ParseCommandLine({"--scene", "Blob", "--tap", "1.5", "--tap", "0"}).taps,
            (std::vector<double>{1.5, 0}));
}

TEST(CommandLine, ReadsTheStartStateByItsName) {
  using Tolvane::GameStateManagement::GameState;
  // Without the flag the field is empty, which differs from holding the first state of the enum.
  EXPECT_FALSE(ParseCommandLine({}).startState);
  EXPECT_EQ(ParseCommandLine({"--start-state", "LEVEL_SELECT"}).startState,
            GameState::LEVEL_SELECT);
  // The name is spelled exactly like the enumerator, double underscores included; the refused
  // lines below show that "level_select" in lower case is not accepted.
  EXPECT_EQ(ParseCommandLine({"--start-state", "GAME__END__FAILURE"}).startState,
            GameState::GAME__END__FAILURE);
  EXPECT_TRUE(ParseCommandLine({"--open-settings"}).openSettings);
  // Opening the settings is refused both for the autopilot and for the race sandbox, even though
  // each flag is valid by itself.
  EXPECT_THROW(ParseCommandLine({"--autopilot", "--open-settings"}), UsageError);
  EXPECT_THROW(ParseCommandLine({"--headless", "--race", "l.json", "--open-settings"}), UsageError);
}

TEST(CommandLine, RejectsWhatItCannotUnderstand) {
  // The loop below checks only that UsageError is thrown, not which rule refused the line. A new
  // entry should therefore break a single rule, or it may pass because of another one. For an
  // exact message, use the table of cases in the test on repeated flags.
  const std::vector<Args> bad = {
      {"--fly"},
      {"--frames"},
      {"--frames", "ten"},
      {"--frames", "-3"},
      {"--seed", "1x"},
      {"--race", "levels/x.json"},  // the sandbox is headless only
      {"--headless", "--race", "l.json", "--autopilot", "--no-input"},
      {"--headless", "--seconds", "5"},
      {"--headless", "--race", "l.json", "--seconds", "0"},
      {"--headless", "--race", "l.json", "--seconds", "inf"},  // a race without end
      {"--headless", "--race", "l.json", "--seconds", "nan"},
      {"--headless", "--race", ""},  // would start the game, which never quits
      {"prefs"},
      {"prefs", "wipe"},
      {"prefs", "dump", "--headless"},
      {"--data-dir", ""},
      {"--screenshot", "a.png"},                                 // which frame?
      {"--headless", "--screenshot", "a.png", "--frames", "9"},  // a picture needs the window
      {"--screenshot", "", "--frames", "9"},
      {"--screenshot"},
      {"--headless", "--race", "l.json", "--stats"},
      {"--headless", "--no-input"},
      {"--headless", "--levels", "2"},
      {"--headless", "--no-steer"},
      {"--headless", "--autopilot", "--levels", "0"},
      {"--headless", "--autopilot", "--levels", "two"},
      {"--headless", "--autopilot", "--level"},
      {"--headless", "--autopilot", "--level", ""},
      {"--headless", "--race", "l.json", "--level", "m.json"},
      {"--headless", "--race", "l.json", "--autopilot", "--levels", "2"},
      {"--start-state", "LEVEL_SELECTION"},
      {"--start-state", "level_select"},
      {"--start-state"},
      {"--autopilot", "--start-state", "MAIN_MENU"},
      {"--headless", "--race", "l.json", "--start-state", "MAIN_MENU"},
      {"--tap", "-1"},
      {"--tap", "soon"},
      {"--tap", "inf"},
      {"--autopilot", "--tap", "1"},  // the autopilot owns the pointer
      {"--headless", "--race", "l.json", "--tap", "1"},
      {"levels"},
      {"levels", "play"},
      {"levels", "check", "--seeds", "0"},
      {"levels", "check", "--seeds"},
      {"levels", "check", "--jobs", "0"},
      {"levels", "check", "--collection", ""},
      {"levels", "check", "--collection", "c.json", "levels/x.json"},  // one or the other
      {"levels", "check", "--headless"},
      {"levels", "check", "--fast"},
      {"levels", "lint", "--seeds", "3"},  // nothing is raced
      {"levels", "lint", "--collection", "c.json", "l.json"},
      {"--content", ""},
      {"--log-level", "verbose"},
      {"--log-level", "INFO"},
      {"--log-level"},
      {"prefs", "dump", "--log-level", "debug"},
  };
  for (const Args& args : bad) {
    // The words are joined to label a failure; without the label, the output would not tell which
    // entry of the list was accepted.
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_THROW(ParseCommandLine(args), UsageError) << joined;
  }
}

// The number reader takes "inf" and "infinity": the sandbox would race without a time limit.
TEST(CommandLine, RaceSecondsAreAFiniteNumberAboveZero) {
  // 1e39 is finite as a double but lies above the largest float, about 3.4028e38, so it would
  // become infinite when stored as a float. Zero and the negative values fail the other half of
  // the rule.
  for (const char* seconds : {"inf", "infinity", "-inf", "nan", "1e39", "0", "-1"}) {
    EXPECT_THROW(ParseCommandLine({"--headless", "--race", "l.json", "--seconds", seconds}),
                 UsageError)
        << seconds;
  }
  // The accepted side of the same limit: 3.4e38 still fits in a float, so a huge but finite time
  // is allowed.
  EXPECT_FLOAT_EQ(
      ParseCommandLine({"--headless", "--race", "l.json", "--seconds", "3.4e38"}).raceSeconds,
      3.4e38f);
}

TEST(CommandLine, ReadsASceneToRunAndTheInspector) {
  // The scene flag stands before --headless and --frames here, and all of them are read; naming a
  // scene must not switch on the game's autopilot.
  const CommandLine scene =
      ParseCommandLine({"--scene", "Race", "--headless", "--frames", "30", "--inspector"});
  EXPECT_EQ(scene.scene, "Race");
  EXPECT_TRUE(scene.headless);
  EXPECT_EQ(scene.frames, 30u);
  EXPECT_TRUE(scene.inspector);
  EXPECT_FALSE(scene.gameAutopilot);

  const CommandLine shot =
      ParseCommandLine({"--scene", "Entry", "--screenshot", "s.png", "--frames", "5"});
  EXPECT_EQ(shot.scene, "Entry");
  // No --autopilot on this line, so the fixed clock cannot depend on that flag.
  EXPECT_TRUE(GameEngineOptions(shot).fixedClock);

  // The inspector goes with the game as it is, also when the autopilot plays it.
  EXPECT_TRUE(ParseCommandLine({"--inspector"}).inspector);
  EXPECT_TRUE(ParseCommandLine({"--autopilot", "--inspector"}).inspector);
  EXPECT_FALSE(ParseCommandLine({}).inspector);
  // An empty string stands for no scene given. The flag itself refuses an empty name, so the two
  // cases cannot be confused.
  EXPECT_EQ(ParseCommandLine({}).scene, "");
}

TEST(CommandLine, AWindowSizeIsTwoPositiveNumbersAndNeedsTheWindow) {
  EXPECT_EQ(ParseCommandLine({"--window-size", "960x540"}).windowSize, glm::ivec2(960, 540));
  // Empty when the flag is absent, so a default size is not mistaken for a requested one.
  EXPECT_FALSE(ParseCommandLine({}).windowSize);
  // Both halves must be present and above zero, and nothing may follow the second number:
  // "960x540x2" is refused rather than read as 960x540. "99999x10" shows that a size can also be
  // too large.
  for (const char* bad : {"960", "960x", "x540", "0x540", "960x-1", "960x540x2", "99999x10", ""})
    EXPECT_THROW(ParseCommandLine({"--window-size", bad}), UsageError) << bad;
  EXPECT_THROW(ParseCommandLine({"--headless", "--window-size", "960x540"}), UsageError);
}

TEST(CommandLine, ASceneIsNamedPlainlyAndGoesWithoutTheGamesOwnFlags) {
  // Two kinds of error share this list: names that are empty or could lead out of a folder, and a
  // valid name combined with flags that belong to the game or the race sandbox. The backslash
  // counts as a separator too, whatever platform the test runs on.
  const std::vector<Args> bad = {
      {"--scene"},
      {"--scene", ""},
      {"--scene", "../prefs"},
      {"--scene", ".."},
      {"--scene", "."},
      {"--scene", "levels/test_track"},
      {"--scene", "/etc/passwd"},
      {"--scene", "..\\Entry"},
      {"--scene", "Race", "--autopilot"},
      {"--scene", "Race", "--headless", "--race", "l.json"},
      {"--scene", "Race", "--level", "levels/x.json"},
      {"--scene", "Race", "--start-state", "MAIN_MENU"},
      {"--scene", "Race", "--open-settings"},
      {"--headless", "--race", "l.json", "--inspector"},
  };
  for (const Args& args : bad) {
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_THROW(ParseCommandLine(args), UsageError) << joined;
  }
  // Dots inside a name reach nowhere; only a separator or a whole "." or ".." would.
  EXPECT_TRUE(IsPlainSceneName("Level..2"));
  // A leading dot is allowed; only the whole names "." and ".." are special.
  EXPECT_TRUE(IsPlainSceneName(".hidden"));
  EXPECT_FALSE(IsPlainSceneName("a/b"));
  // The length 3 is needed: built from the bare literal, the string would end at the zero byte and
  // only "a" would be tested.
  EXPECT_FALSE(IsPlainSceneName(std::string("a\0b", 3)));
}

// Returns the text of the UsageError that the line causes. An exception of another type is not
// caught here and fails the calling test.
std::string UsageMessage(const Args& args) {
  try {
    ParseCommandLine(args);
  } catch (const UsageError& e) {
    return e.what();
  }
  // Matches none of the expected messages, so a line that is wrongly accepted shows up as a
  // readable difference.
  return "(no usage error)";
}

// A flag given twice would silently take its last value; only --tap adds up.
TEST(CommandLine, AFlagGivenTwiceIsAUsageErrorUnlessItAddsUp) {
  // Whole messages are compared, so rewording one in the parser means changing it here. The last
  // case shows that a flag of one command is unknown elsewhere: --seeds is read after "levels
  // check" but not in a line that starts the game.
  const std::vector<std::pair<Args, std::string>> cases = {
      {{"--headless", "--race", "a.json", "--race", "b.json"}, "--race is given more than once"},
      {{"--autopilot", "--autopilot"}, "--autopilot is given more than once"},
      {{"--headless", "--headless"}, "--headless is given more than once"},
      {{"--seed", "1", "--seed", "2"}, "--seed is given more than once"},
      {{"prefs", "dump", "--data-dir", "a", "--data-dir", "b"},
       "--data-dir is given more than once"},
      {{"--autopilot", "--no-input"}, "--autopilot and --no-input exclude each other"},
      {{"--content", ""}, "--content needs a folder"},
      {{"levels", "check", "--content", ""}, "--content needs a folder"},
      {{"levels", "check", "--seeds", "2", "--seeds", "3"}, "--seeds is given more than once"},
      {{"--seeds", "2"}, "unknown option: \"--seeds\""},
  };
  for (const auto& [args, message] : cases) EXPECT_EQ(UsageMessage(args), message);
  // Repeated values are kept as well: 1, 2 and 1 give three taps, not two.
  EXPECT_EQ(ParseCommandLine({"--tap", "1", "--tap", "2", "--tap", "1"}).taps.size(), 3u);
}

TEST(CommandLine, ReadsTheLogLevelTheVersionAndHelpTopics) {
  // Empty without the flag, so a caller can tell "not given" from a level that was asked for.
  EXPECT_FALSE(ParseCommandLine({}).logLevel);
  EXPECT_EQ(ParseCommandLine({"--log-level", "debug"}).logLevel, platform::LogLevel::Debug);
  EXPECT_EQ(ParseCommandLine({"--log-level", "error"}).logLevel, platform::LogLevel::Error);
  EXPECT_EQ(ParseCommandLine({"--version"}).command, CommandLine::Command::Version);
  // Each pair holds a line and the topic it must give. The topic is the first command word alone,
  // so "prefs reset --help" gives "prefs", and it is empty when no command word is present.
  const std::vector<std::pair<Args, std::string>> help = {
      {{"--help"}, ""},
      {{"-h"}, ""},
      {{"--race", "x.json", "--help"}, ""},  // help, not the error of a line never run
      {{"prefs", "--help"}, "prefs"},
      {{"prefs", "-h"}, "prefs"},
      {{"prefs", "reset", "--help"}, "prefs"},
      {{"levels", "--help"}, "levels"},
      {{"levels", "check", "--seeds", "2", "--help"}, "levels"},
  };
  for (const auto& [args, topic] : help) {
    const CommandLine cl = ParseCommandLine(args);
    EXPECT_EQ(cl.command, CommandLine::Command::Help) << args[0];
    // The label is just the first word, which several entries share; the expected topic in the
    // failure output helps to tell them apart.
    EXPECT_EQ(cl.helpTopic, topic) << args[0];
  }
}

// The synopsis and --help are made from the parser's own table: every flag is in both, each
// with its value's placeholder, and --help gives it a line of its own.
TEST(CommandLine, TheUsageAndTheHelpShowEveryFlagTheParserReads) {
  const std::string usage = UsageText();
  for (const FlagSpec& flag : CommandLineFlags()) {
    // A flag without a group is looked up in the general help. The null test must stay, because a
    // std::string cannot be built from a null pointer.
    const std::string help = HelpText(flag.group ? flag.group : "");
    // The flag as a user would type it: the name, then a space and the placeholder if it takes a
    // value, otherwise the name alone.
    const std::string shown =
        std::string(flag.name) + (flag.value ? std::string(" ") + flag.value : "");
    EXPECT_NE(usage.find(shown), std::string::npos) << flag.name;
    // The line break and two spaces require the flag to open a line of its own, and the space
    // after it keeps a name from matching the beginning of a longer one.
    EXPECT_NE(help.find("\n  " + shown + " "), std::string::npos) << flag.name;
    EXPECT_NE(help.find(flag.help), std::string::npos) << flag.name;
  }
  // Subcommands come from a second table. Each must appear in the synopsis with its group, as in
  // "peloton prefs dump", and the help of its group must explain it and name the flags it lists.
  for (const SubcommandSpec& sub : CommandLineSubcommands()) {
    EXPECT_NE(usage.find(std::string("peloton ") + sub.group + " " + sub.name), std::string::npos);
    const std::string help = HelpText(sub.group);
    EXPECT_NE(help.find(sub.help), std::string::npos) << sub.name;
    for (const char* flag : sub.flags) EXPECT_NE(help.find(flag), std::string::npos) << flag;
  }
  EXPECT_EQ(HelpText("prefs").find("--headless"), std::string::npos);  // not prefs' flags
  EXPECT_EQ(HelpText().find("\n  --seeds"), std::string::npos);        // levels check's own
  // Only the beginning is fixed, so a new version number does not break the test.
  EXPECT_EQ(VersionText().rfind("peloton ", 0), 0u);
}

// The README's synopsis is the parser's: a flag added to the table shows there too.
TEST(CommandLine, TheReadmeSynopsisIsTheUsageText) {
  // Read from the project folder when the test runs, so an edit to the README counts without a
  // rebuild.
  std::ifstream in(std::filesystem::path(PELOTON_CONTENT_DIR).parent_path() / "README.md");
  ASSERT_TRUE(in) << "README.md";
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  const size_t section = readme.find("## Command line\n");
  // Stops here if the heading is gone; searching on from npos would find nothing and wrongly blame
  // the synopsis.
  ASSERT_NE(section, std::string::npos);
  std::string expected;
  std::istringstream usage(UsageText());
  std::string line;
  // Drops the first line of the usage text, which the README block does not repeat. The loop then
  // puts two more spaces before each remaining line, making up the indent of four named in the
  // failure message.
  std::getline(usage, line);  // "usage:"
  while (std::getline(usage, line)) expected += "  " + line + "\n";
  // The search begins at the heading, so a copy earlier in the README does not count. The blank
  // lines required on both sides make the block match as a whole: an extra option line left at its
  // top or bottom fails the test.
  EXPECT_NE(readme.find("\n\n" + expected + "\n", section), std::string::npos)
      << "the README's synopsis under \"## Command line\" should read, indented by four:\n"
      << expected;
}
