// Kill -9 while the game records progress: the autopilot plays level after level in a child
// process on a real store, and is killed at random moments. Every level it reported as
// finished must still be counted, the store must open, and no level's record may be
// half-written (a win counted without the progress it makes would replay the level).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/PrefsCommand.h"
#include "platform/prefs/PrefsStore.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::PrefsStore;
using Clock = std::chrono::steady_clock;

// The game binary as a player starts it, its output to `outFd`.
pid_t StartAutopilot(const fs::path& dataDir, int seed, int outFd) {
  const std::string dir = dataDir.string();
  const std::string seedText = std::to_string(seed);
  std::vector<const char*> argv = {PELOTON_BINARY, "--headless", "--autopilot",    "--levels",
                                   "1000",         "--seed",     seedText.c_str(), "--data-dir",
                                   dir.c_str(),    nullptr};
  const pid_t child = ::fork();
  if (child == 0) {
    // Only async-signal-safe calls between fork and exec.
    ::dup2(outFd, STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, STDERR_FILENO);
    ::execv(PELOTON_BINARY, const_cast<char* const*>(argv.data()));
    ::_exit(127);
  }
  return child;
}

// Reads the child's output line by line.
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}

  // The next whole line, or false at the end of the output or after `timeoutMs` of silence.
  bool Next(std::string& line, int timeoutMs) {
    for (;;) {
      if (const size_t nl = buffer_.find('\n'); nl != std::string::npos) {
        line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return true;
      }
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, timeoutMs) <= 0) return false;
      char chunk[4096];
      const ssize_t n = ::read(fd_, chunk, sizeof chunk);
      if (n <= 0) return false;
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

 private:
  int fd_;
  std::string buffer_;
};

struct Reported {
  std::map<int, int> wins;    // level index -> "won" lines
  std::map<int, int> losses;  // level index -> "lost" lines
  int total = 0;
};

// Counts a line `level <index> <won|lost> ...`; returns whether it was one.
bool CountAttempt(const std::string& line, Reported& reported) {
  std::istringstream in(line);
  std::string word, result;
  int level = -1;
  if (!(in >> word >> level >> result) || word != "level") return false;
  if (result == "won")
    ++reported.wins[level];
  else if (result == "lost")
    ++reported.losses[level];
  else
    return false;
  ++reported.total;
  return true;
}

int Stored(const PrefsStore& store, const std::string& name, int level) {
  return store.GetInt("Release2_" + name + std::to_string(level), 0);
}

}  // namespace

TEST(ProgressKill, EveryFinishedLevelIsCountedAndNothingIsHalfWrittenAfterFiftyKills) {
  TempDir root;
  const fs::path dataDir = root.path / "data";
  std::mt19937 random(8);  // fixed: a failure can be replayed
  Reported reported;
  int killsBeforeAnyStore = 0;
  int storedEnds = 0;  // wins + losses + exits in the store after the previous kill

  for (int round = 0; round < 50; ++round) {
    // A quarter of the kills at a random moment of the start-up; the others while a level is
    // played, after 1 to 3 finished levels, which also lands kills on the writes of a
    // level's end and the next one's start.
    const bool early = random() % 4 == 0;
    const int levelsFirst = early ? 0 : 1 + static_cast<int>(random() % 3);
    const auto extra = std::chrono::microseconds(random() % 40000);
    SCOPED_TRACE("round " + std::to_string(round) + (early ? " early" : "") + ", " +
                 std::to_string(levelsFirst) + " levels, then " + std::to_string(extra.count()) +
                 " us");

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = StartAutopilot(dataDir, round + 1, fds[1]);
    ::close(fds[1]);
    ASSERT_GT(child, 0);
    LineReader lines(fds[0]);
    Reported before = reported;
    int seen = 0;
    std::string line;
    while (seen < levelsFirst && lines.Next(line, 60000))
      if (CountAttempt(line, reported)) ++seen;
    std::this_thread::sleep_for(extra);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    while (lines.Next(line, 1000)) CountAttempt(line, reported);  // sent before the kill
    ::close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the game ended on its own, status " << status;
    ASSERT_EQ(seen, levelsFirst) << "the game stopped reporting levels";

    // The store opens for the tools as it is, and holds every level that was reported.
    std::ostringstream dump;
    ASSERT_EQ(RunPrefsDump(dataDir, dump), 0);
    if (!PrefsStore::Exists(dataDir)) {
      ASSERT_EQ(reported.total, 0);
      ++killsBeforeAnyStore;
      continue;
    }
    const PrefsStore store(dataDir, PrefsStore::OpenMode::Existing);
    const int maxFinished = store.GetInt("Release2_MaxFinishedLevel", -1);
    const int maxStarted = store.GetInt("Release2_MaxStartedLevel", -1);
    int ends = 0;
    for (int level = 0; level <= std::max(maxStarted, 0); ++level) {
      SCOPED_TRACE("level " + std::to_string(level));
      const int wins = Stored(store, "LevelFinishesAmount_", level);
      const int losses = Stored(store, "LevelLossesAmount_", level);
      const int exits = Stored(store, "LevelExitsAmount_", level);
      EXPECT_GE(wins, reported.wins[level]);
      EXPECT_GE(losses, reported.losses[level]);
      // Won exactly once up to the progress, never beyond it: a win is recorded together
      // with the progress it makes, so no level is replayed after a win or skipped.
      EXPECT_EQ(wins, level <= maxFinished ? 1 : 0);
      // Every recorded end has its recorded start.
      EXPECT_GE(Stored(store, "LevelStartsAmount_", level), wins + losses + exits);
      ends += wins + losses + exits;
    }
    EXPECT_LE(maxStarted, maxFinished + 1);
    // What was stored beyond the reports is at most the one level whose end had been
    // written when the kill came before its line.
    const int newEnds = ends - storedEnds;
    const int newReports = reported.total - before.total;
    EXPECT_GE(newEnds, newReports);
    EXPECT_LE(newEnds, newReports + 1);
    storedEnds = ends;
  }
  // Nothing was ever found damaged and moved aside, and no temporary file was left behind
  // that the next start would not clear.
  for (const auto& entry : fs::directory_iterator(dataDir))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
        << entry.path();
  EXPECT_GE(reported.total, 50);
  std::printf(
      "kill test: 50 kills (%d before the store existed), %d finished levels reported, "
      "%d ends stored\n",
      killsBeforeAnyStore, reported.total, storedEnds);
}

// The first milliseconds of a first start create the store: a kill there must never leave a
// file that the next dump rejects.
TEST(ProgressKill, AKillWhileTheStoreIsCreatedNeverLeavesOneTheDumpRejects) {
  std::mt19937 random(20);
  for (int round = 0; round < 20; ++round) {
    TempDir root;
    const fs::path dataDir = root.path / "data";
    const auto delay = std::chrono::microseconds(random() % 60000);
    SCOPED_TRACE("kill after " + std::to_string(delay.count()) + " us");
    const int null = ::open("/dev/null", O_WRONLY);
    ASSERT_GE(null, 0);
    const pid_t child = StartAutopilot(dataDir, 1, null);
    ::close(null);
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    std::ostringstream dump;
    EXPECT_EQ(RunPrefsDump(dataDir, dump), 0);
  }
}
