#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "support/TempDir.h"

using platform::LogCapture;
using platform::LogLevel;
using platform::PrefsStore;

namespace {

constexpr int kWritesPerChild = 1000000;  // far more than a child gets through before the kill

std::string Key(int round, int i) {
  return "round" + std::to_string(round) + "/" + std::to_string(i);
}
std::string Value(int i) {
  return std::string(200 + i % 50, static_cast<char>('a' + i % 26));
}

// In the child: writes keys one by one and reports each write that returned through the
// pipe. Never returns into the test runner.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& dir, int round, int reportFd) {
  try {
    PrefsStore store(dir);
    for (int i = 0; i < kWritesPerChild; ++i) {
      store.SetString(Key(round, i), Value(i));
      store.SetInt("round" + std::to_string(round) + "/written", i + 1);
      if (::write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(3);
    }
  } catch (...) {
    ::_exit(2);
  }
  ::_exit(0);
}

// Reads reports until `wanted` arrived (or the pipe closed or a 30 s silence); returns the
// indices read. With wanted < 0 it drains the pipe to its end.
std::set<int> ReadReports(int fd, int wanted, std::set<int> reports = {}) {
  while (wanted < 0 || static_cast<int>(reports.size()) < wanted) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 30000) <= 0) break;
    int i = 0;
    if (::read(fd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) break;
    reports.insert(i);
  }
  return reports;
}

// Kills and reaps the child if the test stops before it did so itself.
struct ChildGuard {
  pid_t pid;
  ~ChildGuard() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
};

}  // namespace

// A process killed in the middle of its writes must leave a store that opens cleanly and
// holds every write that had returned. Several rounds, so later kills also meet a store
// that an earlier kill left with a hot journal.
TEST(PrefsStoreKill, ReopensWithEveryCompletedWriteAfterSigkill) {
  TempDir dir;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      WriteUntilKilled(dir.path, round, fds[1]);
    }
    ::close(fds[1]);
    ChildGuard guard{child};

    std::set<int> reported = ReadReports(fds[0], 40 + 67 * round);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    guard.pid = 0;
    reported = ReadReports(fds[0], -1, std::move(reported));  // reports sent before the kill
    ::close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended on its own, status " << status;
    ASSERT_GE(reported.size(), 40u + 67u * round);
    ASSERT_LT(reported.size(), static_cast<size_t>(kWritesPerChild));

    LogCapture log;
    const PrefsStore store(dir.path);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "the store was found damaged";
    EXPECT_FALSE(std::filesystem::exists(dir.path / "prefs.sqlite3.corrupt-1"));
    for (int i : reported) ASSERT_EQ(store.GetString(Key(round, i), ""), Value(i)) << "write " << i;
    // Writes are sequential, so what is stored is the reported ones plus at most the one
    // write (pair) in flight at the kill.
    const int written = store.GetInt("round" + std::to_string(round) + "/written", 0);
    EXPECT_GE(written, static_cast<int>(reported.size()));
    EXPECT_LE(written, static_cast<int>(reported.size()) + 1);
    for (int i = 0; i < written; ++i) ASSERT_EQ(store.GetString(Key(round, i), ""), Value(i));
    // Earlier rounds are intact too.
    for (int earlier = 0; earlier < round; ++earlier) EXPECT_TRUE(store.HasKey(Key(earlier, 0)));
  }
}
