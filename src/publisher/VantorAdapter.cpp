/*
 * Reports level starts and finishes to the hub's AppsMetrica facade. The mediator calls a handler,
 * which logs a line and passes its record's fields to Report, which queues the event and asks for
 * the buffer to be sent.
 */
#include "publisher/VantorAdapter.h"

#include "platform/analytics/EventParams.h"
#include "platform/core/Log.h"
#include "publisher/PubSDK.h"

namespace Publisher::Vantor {
namespace {

void Report(const char* event, const platform::EventParams& params) {
  AppsMetricaFacade* metrica = PubSDK::AppsMetrica();
  if (!metrica) {
    platform::Log::Warning(std::string("analytics event \"") + event +
                           "\" dropped: the publisher hub has not initialised");
    return;
  }
  metrica->ReportEvent(event, params);
  // Flushing after each event means none waits for a later one to push it out; if the send fails,
  // the client keeps the events.
  metrica->SendEventsBuffer();
}

}  // namespace

void VantorAdapter::OnCreate() {
  // The base step comes first because SubscribeToMediator dereferences `mediator`.
  MediatorKinetra::OnCreate();
  SubscribeToMediator();
}

void VantorAdapter::SubscribeToMediator() {
  mediator->Subscribe<Messages::LevelStart>({this, &VantorAdapter::OnLevelStart});
  mediator->Subscribe<Messages::LevelFinish>({this, &VantorAdapter::OnLevelFinish});
}

void VantorAdapter::OnLevelStart(const Messages::LevelStart& message) {
  platform::Log::Info("Level start event");
  Report("level_start", {{"level", message.level}});
}

void VantorAdapter::OnLevelFinish(const Messages::LevelFinish& message) {
  platform::Log::Info("Level finish event");
  Report("level_finish", {{"level", message.level},
                          {"result", message.result},
                          {"time", message.time},
                          {"progress", message.progress}});
}

}  // namespace Publisher::Vantor
