#pragma once

#include <filesystem>

namespace platform {

// One game per data folder: holds an exclusive flock on `<data folder>/peloton.lock` for as
// long as it lives, with the holder's process id written in the file for the message of the
// next one. The kernel drops the lock when the process ends, however it ends, so the lock of
// a killed game never blocks a start; the file itself stays and is reused.
//
// Throws std::runtime_error naming the folder and the other game's process id when another
// process holds the lock. A folder that cannot be created or written takes no lock and
// throws nothing: the preference store, opened next, says what is wrong with it.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "peloton.lock";

  explicit DataFolderLock(const std::filesystem::path& dataDir);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace platform
