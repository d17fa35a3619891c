#pragma once

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

// A fresh, empty folder under the system's temporary folder, removed with everything in it
// when the test ends.
struct PrefsTempDir {
  std::filesystem::path path;

  PrefsTempDir() {
    static std::atomic<int> counter{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    path = std::filesystem::temp_directory_path() /
           ("peloton-prefs-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
            "-" + std::to_string(ticks));
    std::filesystem::create_directories(path);
  }
  ~PrefsTempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  PrefsTempDir(const PrefsTempDir&) = delete;
  PrefsTempDir& operator=(const PrefsTempDir&) = delete;
};
