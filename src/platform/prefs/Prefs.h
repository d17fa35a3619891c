#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/prefs/PrefsStore.h"

namespace platform {

// The process-wide preference store: opened once at start-up on the data folder, closed
// at shutdown. Every call while no store is open throws std::logic_error("preference store
// is not open"), so a forgotten Open fails loudly instead of losing progress. Main thread only.
class Prefs {
 public:
  // Opens the store in `dataDir` (see PrefsStore) and sets aside the rows the game cannot
  // read, with a warning naming them. An open store is replaced only once the new one has
  // opened, so a failed Open leaves the old one in use.
  static void Open(const std::filesystem::path& dataDir);
  static void Close();
  static bool IsOpen();
  static PrefsStore& Store();

  static int GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
  }
  static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
  static float GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
  }
  static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
  static std::string GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
  }
  static void SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
  }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
};

}  // namespace platform
