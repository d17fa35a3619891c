#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
};

// The one engine log. Lines go to stderr (debug lines only when asked) and to every
// capture that is open, so tests can read what was logged. On stderr a line repeated
// word for word straight after itself is written once; when another line comes (or the
// process ends) one more line says how often it came again:
//   [error] car "CarBlue" has no heading history
//   [error] (the line above came 49 more times)
// Captures see every line.
class Log {
 public:
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Lowest level written to stderr; Info by default. Captures see every level.
  static void SetConsoleLevel(LogLevel level);
  static void SetConsoleEnabled(bool enabled);
  // Where console lines go (stderr by default; a test's file). Says any repeats still owed.
  static void SetConsoleStream(std::FILE* stream);
  // Writes the repeat count still owed, if any.
  static void FlushRepeats();
};

// Records every log line while it lives; captures nest.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  std::vector<std::string> Lines(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  size_t Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  friend class Log;
  std::vector<LogEntry> entries_;
};

}  // namespace platform
