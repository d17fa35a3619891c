/*
 * Sends each log line to the open captures first, then to one console stream behind a level filter
 * that folds repeats. The process-wide state here is the filter, the stream, the capture list and
 * the last printed line with its repeat count. A count still owed has to be written before another
 * line or a new stream takes over, so both paths flush first.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace platform {
namespace {

LogLevel g_consoleLevel = LogLevel::Info;
bool g_consoleEnabled = true;
std::FILE* g_stream = nullptr;  // nullptr: stderr

// The last line written to the console and how often it came again since.
struct Repeats {
  LogLevel level = LogLevel::Info;
  std::string text;
  bool any = false;
  uint64_t count = 0;
  ~Repeats() { Log::FlushRepeats(); }  // a count owed when the process ends
};
Repeats& LastLine() {
  static Repeats last;
  return last;
}
std::FILE* Stream() {
  return g_stream ? g_stream : stderr;
}
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  for (LogCapture* capture : Captures()) capture->entries_.push_back({level, std::string(text)});
  // A line filtered out here leaves the repeat state alone, so it does not break a run of equal
  // lines around it.
  if (!g_consoleEnabled || level < g_consoleLevel) return;
  Repeats& last = LastLine();
  if (last.any && last.level == level && last.text == text) {
    ++last.count;
    return;
  }
  // Must run before the new line is printed and stored, since the count refers to the line above
  // and uses its level.
  FlushRepeats();
  std::fprintf(Stream(), "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
               text.data());
  last.level = level;
  last.text.assign(text);
  last.any = true;
}

void Log::FlushRepeats() {
  Repeats& last = LastLine();
  // The first printing is not counted: three equal lines in a row leave 2 here.
  if (last.count > 0) {
    std::fprintf(Stream(), "[%s] (the line above came %llu more time%s)\n",
                 LogLevelName(last.level), static_cast<unsigned long long>(last.count),
                 last.count == 1 ? "" : "s");
  }
  last.count = 0;
}

void Log::SetConsoleStream(std::FILE* stream) {
  FlushRepeats();
  // Makes the next line print in full on the new stream, even if it equals the last one.
  LastLine().any = false;
  g_stream = stream;
}

void Log::SetConsoleLevel(LogLevel level) {
  g_consoleLevel = level;
}
void Log::SetConsoleEnabled(bool enabled) {
  g_consoleEnabled = enabled;
}

LogCapture::LogCapture() {
  Captures().push_back(this);
}

LogCapture::~LogCapture() {
  auto& captures = Captures();
  // Removes by address, so captures may close in any order.
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
  std::vector<std::string> lines;
  for (const LogEntry& e : entries_)
    if (e.level == level) lines.push_back(e.text);
  return lines;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.level == level && e.text.find(fragment) != std::string::npos;
  });
}

size_t LogCapture::Count(LogLevel level) const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace platform
