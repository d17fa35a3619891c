#include "app/FrameStats.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "flow/EntryFixture.h"
#include "platform/core/Engine.h"

namespace {

TEST(FrameStatsLine, ReadsAsTheStatsLine) {
  FrameStatsLine line;
  line.frameMs = 16.666;
  line.physicsMs = 2.5;
  line.renderMs = 0.125;
  line.drawCalls = 14;
  line.cars = 1203;
  line.behindMs = 40.4;
  EXPECT_EQ(FormatStatsLine(line),
            "stats: frame_ms=16.67 physics_ms=2.50 render_ms=0.12 draw_calls=14 cars=1203 "
            "behind_ms=40");
}

// A clock the test moves by hand, so a "second of real time" is exact.
struct HandClock {
  double now = 100;
  double step = 0.25;  // per frame
};

class FrameStatsReport : public flowtest::EntryTest {
 protected:
  void AddReporter() {
    engine->AddService(std::make_unique<FrameStatsReporter>(
        [this] { return clock.now += clock.step; },
        [this](const std::string& line) { lines.push_back(line); }));
  }

  HandClock clock;
  std::vector<std::string> lines;
};

TEST_F(FrameStatsReport, OneLinePerSecondAveragedOverItsFrames) {
  AddReporter();
  Frames(4);  // the first frame starts the measure; three frames make 0.75 s
  EXPECT_TRUE(lines.empty());
  Frames(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(std::regex_match(
      lines[0], std::regex(R"(stats: frame_ms=250\.00 physics_ms=\d+\.\d\d render_ms=0\.00 )"
                           R"(draw_calls=0 cars=0 behind_ms=0)")))
      << lines[0];

  clock.step = 0.5;  // slower frames: two to the next second
  Frames(2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("frame_ms=500.00"), std::string::npos) << lines[1];
}

TEST_F(FrameStatsReport, CountsThePelotonsLiveCars) {
  Load();
  AddReporter();
  Frames(5);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(" cars=1"), std::string::npos) << lines[0];  // the first car waits
}

}  // namespace
