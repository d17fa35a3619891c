#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics/EventParams.h"

namespace platform {

// The stand-in of the publisher's event-reporting client. Reported events wait in a buffer;
// SendEventsBuffer appends them to <data folder>/analytics/outbox.jsonl, one JSON object per
// line ({"event", "params", "userId", "time"}, time in milliseconds since 1970 UTC), which is
// what would have gone to the service. Main thread only.
//
// The outbox is capped: when a batch would take it past outboxLimit() bytes (1 MiB), it is
// renamed outbox.1.jsonl (replacing an older one) and the batch starts a new outbox, so the
// two hold at most about twice the limit, in whole lines, the newest events kept.
class EventClient {
 public:
  struct Event {
    std::string name;
    nlohmann::ordered_json params;  // an object, keys in the order they were reported
    std::string userId;
    int64_t timeMs = 0;
  };

  // The client the whole process shares.
  static EventClient& Shared();

  // The player's data folder; the outbox lives below it. The app sets it at start.
  void SetDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  // Empty while no data folder is set.
  std::filesystem::path OutboxPath() const;
  // The size past which the outbox is rotated.
  void SetOutboxLimit(uint64_t bytes) { outboxLimit_ = bytes; }
  uint64_t outboxLimit() const { return outboxLimit_; }

  // The id every later event carries.
  void SetUserProfileId(std::string userId) { userId_ = std::move(userId); }
  const std::string& userProfileId() const { return userId_; }

  void ReportEvent(const std::string& name, const EventParams& params);
  // The parameters as one JSON text; throws std::invalid_argument unless it is a JSON object.
  void ReportEvent(const std::string& name, std::string_view jsonParams);
  void ReportEvent(const std::string& name);

  // Appends the buffered events to the outbox now, as whole lines, and flushes the file.
  // False (with a warning) when no data folder is set or the file cannot be written; the
  // events then stay buffered for the next call, so a failed send loses nothing. The same
  // failure again is not warned of again, until a write succeeds.
  bool SendEventsBuffer();

  const std::vector<Event>& buffer() const { return buffer_; }
  // How many times SendEventsBuffer was called.
  size_t sendRequests() const { return sendRequests_; }

  // At the end of the process: sends what is still buffered and, when that fails, drops it
  // with a warning that says how many events were lost. Returns that number.
  size_t FlushAtExit();

  // Back to a fresh client: no buffer, no folder, no user id, no requests counted (tests).
  void Reset();

 private:
  void Add(const std::string& name, nlohmann::ordered_json params);
  bool Append(const std::string& lines);

  std::filesystem::path dataFolder_;
  std::string userId_;
  std::vector<Event> buffer_;
  size_t sendRequests_ = 0;
  std::string lastFailure_;  // the warning of the last failed write, until one succeeds
  uint64_t outboxLimit_ = 1024 * 1024;
};

}  // namespace platform
