// The settings file of an earlier version, in the data folder, moved to the configuration
// folder once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "settings/SettingsFile.h"
#include "support/RunPeloton.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Keeps a missing file (nullopt) apart from an empty one (empty text), so that the tables below
// can state that a file must not exist.
std::optional<std::string> Text(const fs::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(SettingsMove, TheOldFileMovesOnceAndAFileAlreadyMovedWins) {
  // In all four fields nullopt means that there is no such file, before the move or after it.
  struct Case {
    const char* name;
    std::optional<std::string> old, moved;  // the files before: data folder, config folder
    std::optional<std::string> oldAfter, movedAfter;
  };
  const std::string a = "{\"muted\": true}\n", b = "{\"muted\": false}\n";
  // What happens to the old file depends on its content. Equal to the one in the configuration
  // folder, it is the remainder of an interrupted move and is deleted; different, it stays where
  // it is and the configuration folder's file is used unchanged.
  const Case cases[] = {
      {"a first start after the update", a, std::nullopt, std::nullopt, a},
      {"a move that stopped after its copy", a, a, std::nullopt, a},
      {"an old file beside a newer one stays", a, b, a, b},
      {"nothing to move", std::nullopt, b, std::nullopt, b},
      {"a first start", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    TempDir temp;
    const fs::path data = temp.path / "data", config = temp.path / "config" / "peloton";
    fs::create_directories(data);
    if (c.old) std::ofstream(data / "settings.json") << *c.old;
    if (c.moved) {
      fs::create_directories(config);
      std::ofstream(config / "settings.json") << *c.moved;
    }
    // The configuration folder is the answer in each of these cases, even when there was nothing
    // to move.
    EXPECT_EQ(SettingsFile::MoveFromDataFolder(data, config), config) << c.name;
    EXPECT_EQ(Text(data / "settings.json"), c.oldAfter) << c.name;
    EXPECT_EQ(Text(config / "settings.json"), c.movedAfter) << c.name;
    // Counts the entries directly under the temporary folder: data is always there, and config
    // only if there was a settings file to begin with. A first start therefore gives 1, which also
    // shows that no configuration folder is created without need.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path), fs::directory_iterator()),
              c.old || c.moved ? 2 : 1)
        << c.name << ": no temporary file left";
  }
}

// A plain file named config blocks the creation of config/peloton. The function then answers with
// the data folder, so the player's settings remain in use.
TEST(SettingsMove, WhereTheConfigurationFolderCannotBeMadeTheOldFileStaysInUse) {
  TempDir temp;
  const fs::path data = temp.path / "data";
  fs::create_directories(data);
  std::ofstream(data / "settings.json") << "{}";
  std::ofstream(temp.path / "config") << "a file where the folder would go";
  EXPECT_EQ(SettingsFile::MoveFromDataFolder(data, temp.path / "config" / "peloton"), data);
  EXPECT_TRUE(fs::exists(data / "settings.json"));
}

// The game itself: without --data-dir the settings live in $XDG_CONFIG_HOME/peloton and an old
// file moves there; with --data-dir they stay in that folder and nothing else is touched.
TEST(SettingsMove, TheGameKeepsItsSettingsInTheConfigurationFolder) {
  TempDir temp;
  const fs::path data = temp.path / "share" / "peloton", config = temp.path / "config";
  fs::create_directories(data);
  std::ofstream(data / "settings.json") << "{\"effectsVolume\": 0.25}\n";
  // Both variables point into the temporary folder, so the game started here does not touch the
  // settings of whoever runs the tests.
  const std::string env = "env XDG_DATA_HOME=" + (temp.path / "share").string() +
                          " XDG_CONFIG_HOME=" + config.string() + " ";
  const ProcessResult play = Peloton("--headless --frames 5", env);
  EXPECT_EQ(play.status, 0) << play.out;
  // The text must arrive unchanged, final newline included.
  EXPECT_EQ(Text(config / "peloton" / "settings.json"), "{\"effectsVolume\": 0.25}\n");
  EXPECT_FALSE(fs::exists(data / "settings.json"));
  EXPECT_NE(play.out.find("settings: moved " + (data / "settings.json").string()),
            std::string::npos)
      << play.out;

  const fs::path isolated = temp.path / "isolated";
  fs::create_directories(isolated);
  std::ofstream(isolated / "settings.json") << "{}";
  // The environment is the same as before, so only --data-dir can be what keeps the file in its
  // place this time.
  const ProcessResult own = Peloton("--headless --frames 5 --data-dir " + isolated.string(), env);
  EXPECT_EQ(own.status, 0) << own.out;
  EXPECT_TRUE(fs::exists(isolated / "settings.json"));
  EXPECT_EQ(own.out.find("settings: moved"), std::string::npos) << own.out;
}
