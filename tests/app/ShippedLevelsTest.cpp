// Every level that ships must end: without steering the peloton runs off the track and is
// lost, whatever the seed, well before the sandbox's time limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// The templates of the release collection, the levels players get (load-test levels such
// as the straight crowd road are not among them), by file name without ".json".
std::vector<std::string> ShippedLevels() {
  std::ifstream in(fs::path(PELOTON_CONTENT_DIR) / "levels" / "release.json");
  const auto json = nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
  std::vector<std::string> levels;
  for (const auto& path : json.at("levels"))
    levels.push_back(fs::path(path.get<std::string>()).stem().string());
  return levels;
}

struct RaceRun {
  int status = -1;
  std::string lastLine;
};

RaceRun RaceWithoutInput(const std::string& level, int seed) {
  const std::string command = std::string(PELOTON_BINARY) + " --headless --race levels/" + level +
                              ".json --no-input --seed " + std::to_string(seed) + " 2>&1";
  RaceRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> line{};
  while (fgets(line.data(), static_cast<int>(line.size()), pipe)) {
    std::string text(line.data());
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty()) run.lastLine = text;
  }
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The race time of a final `race: ... time=<s>` line; negative when there is none.
double RaceTime(const std::string& line) {
  const size_t at = line.rfind(" time=");
  return at == std::string::npos ? -1 : std::stod(line.substr(at + 6));
}

class ShippedLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedLevel, WithoutInputEveryRunEndsInALossBeforeTheTimeLimit) {
  for (int seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const RaceRun run = RaceWithoutInput(GetParam(), seed);
    ASSERT_EQ(run.status, 0) << run.lastLine;
    EXPECT_EQ(run.lastLine.rfind("race: finished=no cars=0 ", 0), 0u) << run.lastLine;
    const double time = RaceTime(run.lastLine);
    EXPECT_GT(time, 0) << run.lastLine;
    EXPECT_LT(time, 60) << run.lastLine;  // the limit is 120 s
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) { return info.param; });

TEST(ShippedLevels, AreFound) {
  EXPECT_GE(ShippedLevels().size(), 3u);
}

}  // namespace
