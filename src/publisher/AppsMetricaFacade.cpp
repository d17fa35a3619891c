#include "publisher/AppsMetricaFacade.h"

#include "platform/core/Log.h"

namespace Publisher {

AppsMetricaFacade::AppsMetricaFacade(const std::string& userId, platform::EventClient& client)
    : client_(&client) {
  platform::Log::Info("AppMetrica Facade Enabled");
  client_->SetUserProfileId(userId);
}

void AppsMetricaFacade::ReportEvent(const std::string& message,
                                    const platform::EventParams& paramsToSend) {
  client_->ReportEvent(message, paramsToSend);
}

void AppsMetricaFacade::ReportEvent(const std::string& message, std::string_view json) {
  client_->ReportEvent(message, json);
}

void AppsMetricaFacade::ReportEvent(const std::string& message) {
  client_->ReportEvent(message);
}

void AppsMetricaFacade::SendEventsBuffer() {
  // A failed send keeps the events in the client's buffer and says so in the log; the game
  // goes on either way.
  client_->SendEventsBuffer();
}

}  // namespace Publisher
