#include "app/LevelPath.h"

#include <filesystem>
#include <system_error>

std::string LevelContentPath(const std::string& level, const std::string& contentDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A folder is resolved too, so that its error names the folder it is.
  if (!fs::exists(level, ec)) return level;
  const fs::path file = fs::weakly_canonical(level, ec);
  const fs::path root = fs::weakly_canonical(contentDir, ec);
  const fs::path relative = file.lexically_relative(root);
  // A file elsewhere on disk is named by its full path, which the asset loader takes as is.
  if (relative.empty() || *relative.begin() == "..") return file.generic_string();
  return relative.generic_string();
}

void CheckLevelFile(const std::string& level, const std::string& contentDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(level, ec) || fs::exists(fs::path(contentDir) / level, ec)) return;
  const fs::path here = fs::current_path(ec);
  throw MissingLevelError("no level file \"" + level + "\" in the content folder " +
                          fs::path(contentDir).generic_string() + " or the current folder " +
                          here.generic_string());
}
