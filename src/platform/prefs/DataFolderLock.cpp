/*
 * Takes a non-blocking exclusive flock and keeps its descriptor open for the object's lifetime.
 * Construction ends with the lock held, with fd_ left at -1, or with an exception when the lock is
 * taken.
 */
#include "platform/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

namespace platform {
namespace {

// The process id the holder wrote, or "unknown" while it has not written it yet.
std::string HolderOf(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  std::string pid = n > 0 ? std::string(text, static_cast<size_t>(n)) : std::string();
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) return "unknown";
  return pid;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  const std::filesystem::path file = dataDir / kFileName;
  // No O_TRUNC: the file is opened before the lock is won and may hold the running game's id.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since the pread and close below can overwrite errno.
    const int err = errno;
    const std::string holder = HolderOf(fd);
    ::close(fd);
    if (err != EWOULDBLOCK) return;
    throw std::runtime_error("data folder \"" + dataDir.string() +
                             "\" is in use by another running game (process " + holder +
                             "): close that game first, or use another "
                             "--data-dir");
  }
  fd_ = fd;
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Emptied first because ids differ in length: 78 written over 12345 would leave "78\n45\n",
  // which HolderOf reports as unknown.
  if (::ftruncate(fd_, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
  }
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
}

}  // namespace platform
