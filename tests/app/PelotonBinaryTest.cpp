// Runs the built game binary the way a player, a level designer or CI does.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"

namespace {

struct ProcessResult {
  int status;
  std::string out;
};

ProcessResult Peloton(const std::string& args) {
  const std::string command = std::string(PELOTON_BINARY) + " " + args + " 2>&1";
  ProcessResult run{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string LastLine(const std::string& text) {
  std::string s = text;
  while (!s.empty() && s.back() == '\n') s.pop_back();
  const size_t nl = s.rfind('\n');
  return nl == std::string::npos ? s : s.substr(nl + 1);
}

class PelotonBinary : public ::testing::Test {
 protected:
  TempDir data;
  std::filesystem::path dir = data.path / "data";  // not there yet, as on a new machine
};

}  // namespace

TEST_F(PelotonBinary, HeadlessRunExitsAfterItsFramesAndPrefsDumpWorksBeforeAndAfter) {
  const ProcessResult fresh = Peloton("prefs dump --data-dir " + dir.string());
  EXPECT_EQ(fresh.status, 0) << fresh.out;
  EXPECT_EQ(fresh.out, "");
  const ProcessResult play = Peloton("--headless --frames 120 --data-dir " + dir.string());
  EXPECT_EQ(play.status, 0) << play.out;
  const ProcessResult used = Peloton("prefs dump --data-dir " + dir.string());
  EXPECT_EQ(used.status, 0) << used.out;
}

TEST_F(PelotonBinary, BadFlagsPrintTheUsageAndExitWithStatusTwo) {
  const ProcessResult run = Peloton("--headless --frames many");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.out.find("usage:"), std::string::npos);
  EXPECT_NE(run.out.find("--frames"), std::string::npos);
}

TEST_F(PelotonBinary, RaceSandboxAutopilotWinsTheTestTrack) {
  const ProcessResult run =
      Peloton("--headless --race levels/test_track.json --autopilot --seed 3");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string last = LastLine(run.out);
  EXPECT_EQ(last.rfind("race: finished=yes ", 0), 0u) << run.out;
  EXPECT_EQ(last.find("spawned=0 "), std::string::npos) << last;
  EXPECT_EQ(last.find("money=0 "), std::string::npos) << last;
  const ProcessResult again =
      Peloton("--headless --race levels/test_track.json --autopilot --seed 3");
  EXPECT_EQ(LastLine(again.out), last);  // same seed, same race
}

TEST_F(PelotonBinary, RaceSandboxWithoutInputRunsOffTheFirstCurve) {
  const ProcessResult run = Peloton("--headless --race levels/test_track.json --no-input");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string last = LastLine(run.out);
  EXPECT_EQ(last.rfind("race: finished=no cars=0 ", 0), 0u) << run.out;
}

TEST_F(PelotonBinary, RaceSandboxNamesAContentErrorAndExitsWithOne) {
  const ProcessResult run = Peloton("--headless --race levels/no_such_level.json");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("no_such_level.json"), std::string::npos) << run.out;
}
