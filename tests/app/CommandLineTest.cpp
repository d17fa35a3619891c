#include <gtest/gtest.h>

#include "app/CommandLine.h"

using Args = std::vector<std::string>;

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
  EXPECT_EQ(ParseCommandLine({"prefs", "dump", "--data-dir", "d"}).command,
            CommandLine::Command::PrefsDump);
  EXPECT_EQ(ParseCommandLine({"prefs", "reset"}).command, CommandLine::Command::PrefsReset);
}

TEST(CommandLine, RejectsWhatItCannotUnderstand) {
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
      {"prefs"},
      {"prefs", "wipe"},
      {"prefs", "dump", "--headless"},
      {"--data-dir", ""},
  };
  for (const Args& args : bad) {
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_THROW(ParseCommandLine(args), UsageError) << joined;
  }
}
