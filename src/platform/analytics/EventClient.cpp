#include "platform/analytics/EventClient.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {
namespace {

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Closes the descriptor on every way out.
struct FileDescriptor {
  int fd = -1;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

EventClient& EventClient::Shared() {
  static EventClient client;
  return client;
}

std::filesystem::path EventClient::OutboxPath() const {
  if (dataFolder_.empty()) return {};
  return dataFolder_ / "analytics" / "outbox.jsonl";
}

void EventClient::ReportEvent(const std::string& name, const EventParams& params) {
  Add(name, params.ToJson());
}

void EventClient::ReportEvent(const std::string& name, std::string_view jsonParams) {
  nlohmann::ordered_json params =
      nlohmann::ordered_json::parse(jsonParams, nullptr, /*allow_exceptions=*/false);
  if (!params.is_object()) {
    throw std::invalid_argument("analytics event \"" + name +
                                "\": the parameters are not a JSON object");
  }
  Add(name, std::move(params));
}

void EventClient::ReportEvent(const std::string& name) {
  Add(name, nlohmann::ordered_json::object());
}

void EventClient::Add(const std::string& name, nlohmann::ordered_json params) {
  buffer_.push_back(Event{name, std::move(params), userId_, NowMs()});
}

bool EventClient::SendEventsBuffer() {
  ++sendRequests_;
  if (buffer_.empty()) return true;
  if (dataFolder_.empty()) {
    Log::Warning("analytics: no data folder is set; " + std::to_string(buffer_.size()) +
                 " events stay buffered");
    return false;
  }
  std::string lines;
  for (const Event& e : buffer_) {
    nlohmann::ordered_json line;
    line["event"] = e.name;
    line["params"] = e.params;
    line["userId"] = e.userId;
    line["time"] = e.timeMs;
    lines += line.dump() + "\n";
  }
  if (!Append(lines)) return false;
  buffer_.clear();
  return true;
}

bool EventClient::Append(const std::string& lines) {
  const std::filesystem::path file = OutboxPath();
  auto fail = [&](const std::string& what) {
    // Said once, with what mends it: every send fails the same way until it is mended.
    const std::string warning = "analytics: cannot write " + file.string() + ": " + what;
    if (warning != lastFailure_)
      Log::Warning(warning + "; events are held in memory until it can be written (" +
                   std::to_string(buffer_.size()) + " now)");
    lastFailure_ = warning;
    return false;
  };
  std::error_code ec;
  const std::filesystem::path folder = file.parent_path();
  if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec))
    return fail(folder.string() + " is a file, not a folder: move it away");
  std::filesystem::create_directories(folder, ec);
  if (ec) return fail(ec.message());
  if (std::filesystem::is_directory(file, ec))
    return fail("it is a folder, not a file: move it away");

  const uint64_t before = std::filesystem::file_size(file, ec);
  if (!ec && before > 0 && before + lines.size() > outboxLimit_) {
    // Past the cap: the full outbox becomes the one older file kept, and the batch starts anew.
    std::filesystem::rename(file, folder / "outbox.1.jsonl", ec);
    if (ec) return fail("cannot rotate it: " + ec.message());
  }
  FileDescriptor out{::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644)};
  if (out.fd < 0) return fail(std::strerror(errno));
  // A run that died in the middle of a write can leave a last line without its end; start on
  // a fresh line so that the new events are not glued onto the broken one.
  std::string text;
  const off_t size = ::lseek(out.fd, 0, SEEK_END);
  if (size > 0) {
    char last = '\n';
    if (::pread(out.fd, &last, 1, size - 1) == 1 && last != '\n') text = "\n";
  }
  text += lines;
  // One write per batch, so the lines of a batch land together; a short write goes on
  // where it stopped.
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(out.fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string error = std::strerror(errno);
      // Take back the part that made it, so that the retry does not write it twice.
      if (size >= 0 && ::ftruncate(out.fd, size) != 0) return fail(error + " (partly written)");
      return fail(error);
    }
    written += static_cast<size_t>(n);
  }
  if (::fsync(out.fd) != 0) return fail(std::strerror(errno));
  lastFailure_.clear();
  return true;
}

void EventClient::Reset() {
  dataFolder_.clear();
  userId_.clear();
  buffer_.clear();
  sendRequests_ = 0;
  lastFailure_.clear();
  outboxLimit_ = 1024 * 1024;
}

size_t EventClient::FlushAtExit() {
  if (buffer_.empty() || SendEventsBuffer()) return 0;
  const size_t dropped = buffer_.size();
  Log::Warning("analytics: " + std::to_string(dropped) + (dropped == 1 ? " event" : " events") +
               " could not be written to " + OutboxPath().string() + " and " +
               (dropped == 1 ? "is" : "are") + " dropped at exit");
  buffer_.clear();
  return dropped;
}

}  // namespace platform
