#pragma once

#include <string>
#include <string_view>

#include "platform/analytics/EventClient.h"
#include "platform/analytics/EventParams.h"

namespace Publisher {

// The event service the game reports its level events to: every call goes to the shared
// event client. The user id is handed to the client once, so every event carries it.
class AppsMetricaFacade {
 public:
  explicit AppsMetricaFacade(const std::string& userId,
                             platform::EventClient& client = platform::EventClient::Shared());

  void ReportEvent(const std::string& message, const platform::EventParams& paramsToSend);
  void ReportEvent(const std::string& message, std::string_view json);
  void ReportEvent(const std::string& message);
  void SendEventsBuffer();

 private:
  platform::EventClient* client_;
};

}  // namespace Publisher
