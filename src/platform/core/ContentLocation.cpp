/*
 * Finds the content folder from the running binary's own path, or falls back to one fixed at build
 * time.
 */
#include "platform/core/ContentLocation.h"

#include <filesystem>
#include <system_error>

namespace platform {

std::string ContentDirBeside(const std::string& binary, const std::string& fallback) {
  const std::filesystem::path prefix = std::filesystem::path(binary).parent_path().parent_path();
  const std::filesystem::path installed = prefix / "share" / "peloton" / "content";
  std::error_code ec;
  // For /opt/x/bin/app the prefix is /opt/x. An empty path is refused because the lookup would
  // then depend on the working directory. With `ec`, a failed check counts as absent instead of
  // throwing.
  if (!binary.empty() && std::filesystem::is_directory(installed, ec)) return installed.string();
  return fallback;
}

std::string DefaultContentDir() {
  // Read once: the binary does not move while it runs, and every engine asks.
  static const std::string dir = [] {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ContentDirBeside(ec ? std::string() : self.string(), PELOTON_CONTENT_DIR);
  }();
  return dir;
}

}  // namespace platform
