// The game binary with the settings file of a player's data folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "settings/SettingsFile.h"
#include "support/RunPeloton.h"
#include "support/TempDir.h"

namespace {

TEST(SettingsProcess, ABrokenFileIsReportedKeptAsideAndThePlayGoesOn) {
  TempDir data;
  const SettingsFile file(data.path);
  std::ofstream(file.path()) << "{\"muted\": tru";
  const ProcessResult play = Peloton("--headless --frames 30 --data-dir " + data.path.string());
  EXPECT_EQ(play.status, 0) << play.out;
  EXPECT_NE(play.out.find("[warning] settings: " + file.path().string()), std::string::npos)
      << play.out;
  EXPECT_TRUE(std::filesystem::exists(file.brokenCopyPath()));

  // Settings are not progress: the store holds none of them.
  const ProcessResult dump = Peloton("prefs dump --data-dir " + data.path.string());
  EXPECT_EQ(dump.status, 0) << dump.out;
  for (const char* key : {"fullscreen", "olume", "mute", "ibration"})
    EXPECT_EQ(dump.out.find(key), std::string::npos) << dump.out;
}

}  // namespace
