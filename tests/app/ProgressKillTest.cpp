// Kill -9 while the game records progress: the autopilot plays level after level in a child
// process on a real store, and is killed at random moments. Every level it reported as
// finished must still be counted, the store must open, and no level's record may be
// half-written (a win counted without the progress it makes would replay the level).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/PrefsCommand.h"
#include "platform/prefs/PrefsStore.h"
#include "support/SqlExec.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::PrefsStore;
using Clock = std::chrono::steady_clock;

// The game binary as a player starts it, its output to `outFd`, its errors to `errFd` (none
// when negative). Every attempt races the collection's first level, whatever the progress:
// the store is written the same way for every level, and the collection's later levels (up to
// a crowd of a thousand cars) would make fifty rounds take many minutes in the sanitizer
// build.
pid_t StartAutopilot(const fs::path& dataDir, int seed, int outFd, int levels = 1000,
                     int errFd = -1) {
  const std::string dir = dataDir.string();
  const std::string seedText = std::to_string(seed);
  const std::string levelsText = std::to_string(levels);
  std::vector<const char*> argv = {PELOTON_BINARY,   "--headless",       "--autopilot",
                                   "--levels",       levelsText.c_str(), "--seed",
                                   seedText.c_str(), "--level",          "levels/first_gate.json",
                                   "--data-dir",     dir.c_str(),        nullptr};
  const pid_t child = ::fork();
  if (child == 0) {
    // Only async-signal-safe calls between fork and exec.
    ::dup2(outFd, STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (errFd >= 0)
      ::dup2(errFd, STDERR_FILENO);
    else if (null >= 0)
      ::dup2(null, STDERR_FILENO);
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

int MaxFinished(const fs::path& dataDir) {
  return PrefsStore(dataDir, PrefsStore::OpenMode::Existing)
      .GetInt("Release2_MaxFinishedLevel", -1);
}

// Runs the autopilot to its end; its exit status and everything it printed.
struct Finished {
  int status = -1;
  std::string output;
};
Finished RunAutopilot(const fs::path& dataDir, int levels) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t child = StartAutopilot(dataDir, 1, fds[1], levels, fds[1]);
  ::close(fds[1]);
  Finished run;
  LineReader lines(fds[0]);
  std::string line;
  while (lines.Next(line, 60000)) run.output += line + "\n";
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

// Fills the file system of `folder` with one file, to its last byte.
void FillDisk(const fs::path& folder) {
  const int fd = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  std::vector<char> block(4096, 'x');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  ::fsync(fd);
  ::close(fd);
}

// A small file system of its own for the data folder, unmounted at the end.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& at) : at_(at) {
    fs::create_directories(at_);
    if (::mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=256k") != 0) error_ = std::strerror(errno);
  }
  ~SmallDisk() {
    if (error_.empty()) ::umount(at_.c_str());
  }
  const std::string& error() const { return error_; }

 private:
  fs::path at_;
  std::string error_;
};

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

// A row of a type the game never writes (a hand edit with the CHECK switched off) must not
// cost the player the store: through kills at random moments the good rows stay, the bad
// one is kept apart in the same file, and nothing is moved aside.
TEST(ProgressKill, AStoreWithOneBadRowKeepsItsGoodRowsThroughKills) {
  TempDir root;
  const fs::path dataDir = root.path / "data";
  ASSERT_EQ(RunAutopilot(dataDir, 2).status, 0);
  const int won = MaxFinished(dataDir);
  ASSERT_GE(won, 1);
  testsupport::ExecSql(PrefsStore::StorePath(dataDir),
                       "PRAGMA ignore_check_constraints=1;"
                       "INSERT INTO prefs VALUES ('Bad', x'0102');");
  std::mt19937 random(33);
  int reported = 0;
  for (int round = 0; round < 8; ++round) {
    const auto extra = std::chrono::microseconds(random() % 40000);
    SCOPED_TRACE("round " + std::to_string(round) + ", then " + std::to_string(extra.count()) +
                 " us");
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = StartAutopilot(dataDir, round + 1, fds[1]);
    ::close(fds[1]);
    LineReader lines(fds[0]);
    Reported seen;
    std::string line;
    while (seen.total < 1 && lines.Next(line, 60000)) CountAttempt(line, seen);
    std::this_thread::sleep_for(extra);
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    ::close(fds[0]);
    ASSERT_EQ(seen.total, 1) << "the game stopped reporting levels";
    reported += static_cast<int>(seen.wins.size());

    std::ostringstream dump;
    ASSERT_EQ(RunPrefsDump(dataDir, dump), 0) << dump.str();
    const PrefsStore store(dataDir, PrefsStore::OpenMode::Existing);
    EXPECT_FALSE(store.HasKey("Bad"));
    EXPECT_EQ(store.SetAsideCount(), 1u);
    EXPECT_GE(store.GetInt("Release2_MaxFinishedLevel", -1), won + reported);
    EXPECT_EQ(Stored(store, "LevelFinishesAmount_", 0), 1);
  }
  for (const auto& entry : fs::directory_iterator(dataDir))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
        << entry.path();
}

// A win on a full disk: the earlier progress stays as it was (also through kills), the run
// is told why its win was not kept and ends with an error at once, the tools still read the
// store, and the next start with room stores the next win.
TEST(ProgressKill, AWinOnAFullDiskKeepsEarlierProgressAndIsTold) {
  TempDir root;
  const fs::path dataDir = root.path / "data";
  const SmallDisk disk(dataDir);
  if (!disk.error().empty())
    GTEST_SKIP() << "cannot mount a 256 KiB tmpfs at " << dataDir << " (" << disk.error()
                 << "): the full-disk case needs mount rights; the write failure itself is "
                    "also tested by injection (GamePlayTest, AWinTheStoreCannotTake...)";
  ASSERT_EQ(RunAutopilot(dataDir, 1).status, 0);
  ASSERT_EQ(MaxFinished(dataDir), 0);

  // The disk fills while the game runs, after its first win of the run.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = StartAutopilot(dataDir, 2, fds[1], 3, fds[1]);
  ::close(fds[1]);
  LineReader lines(fds[0]);
  std::string line, output;
  Reported seen;
  while (seen.total < 1 && lines.Next(line, 60000)) {
    output += line + "\n";
    CountAttempt(line, seen);
  }
  ASSERT_EQ(seen.wins[1], 1) << output;
  FillDisk(dataDir);
  while (lines.Next(line, 60000)) output += line + "\n";
  ::close(fds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << "\n" << output;
  EXPECT_NE(output.find("progress not saved: the disk is full"), std::string::npos) << output;
  EXPECT_EQ(MaxFinished(dataDir), 1);

  // Kills of runs on the full disk change nothing stored. (A run that closes its store frees
  // the journal's room: the disk is filled again before each.)
  std::mt19937 random(44);
  for (int round = 0; round < 5; ++round) {
    FillDisk(dataDir);
    const int null = ::open("/dev/null", O_WRONLY);
    const pid_t run = StartAutopilot(dataDir, round + 3, null);
    ::close(null);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 300000));
    ::kill(run, SIGKILL);
    ASSERT_EQ(::waitpid(run, nullptr, 0), run);
    std::ostringstream dump;
    EXPECT_EQ(RunPrefsDump(dataDir, dump), 0) << "round " << round;
    EXPECT_NE(dump.str().find("Release2_MaxFinishedLevel = 1\n"), std::string::npos)
        << "round " << round << ":\n"
        << dump.str();
  }

  fs::remove(dataDir / "filler");
  const Finished next = RunAutopilot(dataDir, 1);
  EXPECT_EQ(next.status, 0) << next.output;
  EXPECT_EQ(MaxFinished(dataDir), 2);
}

// SIGTERM, SIGINT and SIGHUP end a headless run as closing the window ends one: the store is
// closed (its journal folded back, no -wal or -shm left) and the status is 0, as after the
// window's close. The same for a headless run nothing else ends, which keeps to real time.
TEST(ProgressKill, SignalsCloseTheStoreAndEndTheRun) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    for (const bool autopilot : {true, false}) {
      SCOPED_TRACE(std::string(strsignal(signal)) + (autopilot ? ", autopilot" : ", idle"));
      TempDir root;
      const fs::path dataDir = root.path / "data";
      int fds[2];
      ASSERT_EQ(::pipe(fds), 0);
      const std::string dir = dataDir.string();
      const pid_t child = ::fork();
      if (child == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::dup2(fds[1], STDERR_FILENO);
        // A shell's background job may start with SIGINT ignored; a player's run does not.
        ::signal(SIGINT, SIG_DFL);
        if (autopilot)
          ::execl(PELOTON_BINARY, PELOTON_BINARY, "--headless", "--autopilot", "--levels", "1000",
                  "--data-dir", dir.c_str(), nullptr);
        else
          ::execl(PELOTON_BINARY, PELOTON_BINARY, "--headless", "--data-dir", dir.c_str(), nullptr);
        ::_exit(127);
      }
      ::close(fds[1]);
      LineReader lines(fds[0]);
      std::string line, output;
      // Under way: a level was played, or the idle run has said how it runs and started one.
      const std::string sign = autopilot ? "level 0 " : "Level start event";
      while (output.find(sign) == std::string::npos && lines.Next(line, 60000))
        output += line + "\n";
      ASSERT_NE(output.find(sign), std::string::npos) << output;
      if (!autopilot) {
        EXPECT_NE(output.find("the game runs in real time until stopped"), std::string::npos)
            << output;
      }
      ::kill(child, signal);
      while (lines.Next(line, 30000)) output += line + "\n";
      ::close(fds[0]);
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status)) << "died by signal " << WTERMSIG(status) << "\n" << output;
      EXPECT_EQ(WEXITSTATUS(status), 0) << output;
      EXPECT_FALSE(fs::exists(dataDir / "prefs.sqlite3-wal"));
      EXPECT_FALSE(fs::exists(dataDir / "prefs.sqlite3-shm"));
      std::ostringstream dump;
      EXPECT_EQ(RunPrefsDump(dataDir, dump), 0);
    }
  }
}
