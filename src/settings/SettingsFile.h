#pragma once

#include <filesystem>

#include "settings/Settings.h"

// The settings file, "settings.json" in the player's configuration folder
// ($XDG_CONFIG_HOME/peloton), or in the data folder a run names with --data-dir.
//
// Reading never fails: a missing file gives the defaults (a first start); a file that cannot
// be read or is not a JSON object gives the defaults with a warning naming it, and is copied
// to "settings.json.broken" so that nothing is lost when the next save replaces it. A value
// of the wrong kind or out of range gives that setting's default with a warning naming the
// file and the key; unknown keys are ignored with a warning.
//
// Writing goes to a temporary file beside it, flushed to the disk and renamed over the old
// one, so a crash leaves the old file or the new one, never half of one.
class SettingsFile {
 public:
  explicit SettingsFile(const std::filesystem::path& dataDir);

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path brokenCopyPath() const;

  // Earlier versions kept the file in the data folder: it moves to `configDir` once, copied
  // there whole (flushed, then renamed into place) before the old one is removed, so a crash
  // at any point leaves a whole file in one folder or the other. Returns the folder whose
  // file to use: `configDir`, or `dataDir` while the move cannot be made (said in a warning).
  static std::filesystem::path MoveFromDataFolder(const std::filesystem::path& dataDir,
                                                  const std::filesystem::path& configDir);

  Settings Load() const;
  // False, with a warning saying why, when the file cannot be written; the old file stays.
  bool Save(const Settings& settings) const;

 private:
  std::filesystem::path path_;
};
