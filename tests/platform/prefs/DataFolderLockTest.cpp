#include "platform/prefs/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "support/TempDir.h"

using platform::DataFolderLock;

// A second holder is refused with the folder and the first one's process id; once the first
// lets go, the folder is free again.
TEST(DataFolderLock, ASecondHolderIsRefusedNamingTheFirst) {
  TempDir dir;
  {
    const DataFolderLock first(dir.path);
    ASSERT_TRUE(first.held());
    try {
      const DataFolderLock second(dir.path);
      FAIL() << "two holders of one data folder";
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("\"" + dir.path.string() + "\" is in use by another running game"),
                std::string::npos)
          << what;
      EXPECT_NE(what.find("(process " + std::to_string(::getpid()) + ")"), std::string::npos)
          << what;
    }
  }
  const DataFolderLock again(dir.path);
  EXPECT_TRUE(again.held());
}

// The lock of a process killed while holding it never blocks: the kernel drops it.
TEST(DataFolderLock, AKilledHoldersLockNeverBlocks) {
  TempDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    const DataFolderLock held(dir.path);
    const char c = held.held() ? 'y' : 'n';
    [[maybe_unused]] const ssize_t n = ::write(ready[1], &c, 1);
    ::pause();
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  EXPECT_THROW(DataFolderLock(dir.path), std::runtime_error);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  const DataFolderLock after(dir.path);
  EXPECT_TRUE(after.held());
  ::close(ready[0]);
  ::close(ready[1]);
}

// A folder that cannot hold the lock file is left for the store to name; nothing throws.
TEST(DataFolderLock, AFolderThatCannotHoldItTakesNoLock) {
  TempDir dir;
  std::ofstream(dir.path / "file") << "x";
  const DataFolderLock lock(dir.path / "file");
  EXPECT_FALSE(lock.held());
}
