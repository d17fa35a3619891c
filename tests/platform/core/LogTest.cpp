#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/core/Log.h"

namespace {

// The console's lines while it lives, written to a temporary file instead of stderr.
class ConsoleText {
 public:
  ConsoleText() : file_(std::tmpfile()) { platform::Log::SetConsoleStream(file_); }
  ~ConsoleText() {
    platform::Log::SetConsoleStream(nullptr);
    std::fclose(file_);
  }
  std::string Read() {
    platform::Log::FlushRepeats();
    std::fflush(file_);
    std::rewind(file_);
    std::string text;
    for (int c; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(c);
    return text;
  }

 private:
  std::FILE* file_;
};

}  // namespace

// A line logged every physics step would flood the console: it is written once, and the
// count follows when another line comes. Captures still see every line.
TEST(Log, ALineRepeatedStraightAfterItselfIsWrittenOnceWithACount) {
  ConsoleText console;
  platform::LogCapture capture;
  for (int i = 0; i < 50; ++i) platform::Log::Error("car \"CarBlue\" is stuck");
  platform::Log::Warning("car \"CarBlue\" is stuck");  // another level is another line
  platform::Log::Info("once");
  platform::Log::Info("twice");
  platform::Log::Info("twice");
  platform::Log::Info("once");
  EXPECT_EQ(console.Read(),
            "[error] car \"CarBlue\" is stuck\n"
            "[error] (the line above came 49 more times)\n"
            "[warning] car \"CarBlue\" is stuck\n"
            "[info] once\n"
            "[info] twice\n"
            "[info] (the line above came 1 more time)\n"
            "[info] once\n");
  EXPECT_EQ(capture.Count(platform::LogLevel::Error), 50u);
}

TEST(Log, LinesBelowTheConsoleLevelAreNotWrittenNorCounted) {
  ConsoleText console;
  platform::Log::SetConsoleLevel(platform::LogLevel::Warning);
  platform::Log::Warning("w");
  platform::Log::Info("hidden");
  platform::Log::Warning("w");
  platform::Log::SetConsoleLevel(platform::LogLevel::Info);
  EXPECT_EQ(console.Read(), "[warning] w\n[warning] (the line above came 1 more time)\n");
}
